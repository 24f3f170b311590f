#pragma once

// The program's own pictures: toolbar and menu icons, the start tile's buttons, the
// module tile's parameter buttons and the turtle bodies. They are drawn by code at the
// display's pixel density, so they stay sharp on high-density screens, and everything
// outside the motif is transparent.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <array>
#include <string>

namespace plovix::resources {

enum class Image {
    file_new,
    file_open,
    file_save,
    file_saveas,
    file_saveimg,
    menu_clear,
    menu_list_off,
    menu_list_on,
    menu_play,
    menu_step,
    menu_stop,
    menu_lang,
    turtle_blue,
    turtle_green,
    turtle_red,
    module_minus,
    module_plus,
    menu_grid_off,
    menu_grid_on,
    menu_help,
    menu_para_off,
    menu_para_on,
};

inline constexpr Image IMG_file_new = Image::file_new;
inline constexpr Image IMG_file_open = Image::file_open;
inline constexpr Image IMG_file_save = Image::file_save;
inline constexpr Image IMG_file_saveas = Image::file_saveas;
inline constexpr Image IMG_file_saveimg = Image::file_saveimg;
inline constexpr Image IMG_menu_clear = Image::menu_clear;
inline constexpr Image IMG_menu_list_off = Image::menu_list_off;
inline constexpr Image IMG_menu_list_on = Image::menu_list_on;
inline constexpr Image IMG_menu_play = Image::menu_play;
inline constexpr Image IMG_menu_step = Image::menu_step;
inline constexpr Image IMG_menu_stop = Image::menu_stop;
inline constexpr Image IMG_menu_lang = Image::menu_lang;
inline constexpr Image IMG_turtle_blue = Image::turtle_blue;
inline constexpr Image IMG_turtle_green = Image::turtle_green;
inline constexpr Image IMG_turtle_red = Image::turtle_red;
inline constexpr Image IMG_module_minus = Image::module_minus;
inline constexpr Image IMG_module_plus = Image::module_plus;
inline constexpr Image IMG_menu_grid_off = Image::menu_grid_off;
inline constexpr Image IMG_menu_grid_on = Image::menu_grid_on;
inline constexpr Image IMG_menu_help = Image::menu_help;
inline constexpr Image IMG_menu_para_off = Image::menu_para_off;
inline constexpr Image IMG_menu_para_on = Image::menu_para_on;

inline constexpr std::array<Image, 22> kAllImages = {
    Image::file_new,      Image::file_open,     Image::file_save,     Image::file_saveas,
    Image::file_saveimg,  Image::menu_clear,    Image::menu_list_off, Image::menu_list_on,
    Image::menu_play,     Image::menu_step,     Image::menu_stop,     Image::menu_lang,
    Image::turtle_blue,   Image::turtle_green,  Image::turtle_red,    Image::module_minus,
    Image::module_plus,   Image::menu_grid_off, Image::menu_grid_on,  Image::menu_help,
    Image::menu_para_off, Image::menu_para_on,
};

/// The image's name as the program's tables spell it ("IMG_menu_play").
const char* image_name(Image image);
/// Size in logical pixels.
QSize image_size(Image image);
/// The image drawn at `dpr` device pixels per logical pixel.
QImage render(Image image, qreal dpr = 1.0);
/// The image drawn as shapes with `painter`, its top left at the origin, one unit a logical
/// pixel: for paper and PDF, where it stays sharp at any size.
void paint(QPainter& painter, Image image);
/// The image for the screen: drawn at the application's pixel ratio and shared by every
/// owner (pixmaps share their data, so each owner may keep its own copy). Made once, and
/// kept for the program's life; may be asked for on any thread.
const QPixmap& pixmap(Image image);

/// A start tile's three buttons in one picture, as they stand on the tile from the left:
/// clear, step, and start (stop while `running`), `kStartButtonStep` apart.
QPixmap start_buttons(bool running);
inline constexpr int kStartButtonStep = 30;

/// The program's own icon, a turtle seen from above, `pixels` wide and high.
QImage app_icon(int pixels);

/// The body image of a turtle of colour "blue", "green" or anything else (red).
Image turtle_image(const std::string& color);

}  // namespace plovix::resources
