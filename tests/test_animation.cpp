// A run as an animated GIF, decoded again with giflib as a player would show it.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "forms/animation.h"
#include "forms/gif_writer.h"
#include "menus/main_menu.h"
#include "program/document.h"
#include "program/spoken.h"
#include "project/project_file.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

/// The animation as a player shows it: each frame's whole picture, its delay, and whether
/// it loops for ever.
struct Played {
    // Whole pictures, not the patches stored in the file: each is the screen after that frame was
    // drawn over the ones before.
    std::vector<QImage> frames;
    // In hundredths of a second, the unit of the GIF format.
    std::vector<int> delays;
    bool loops = false;
};

// Input callback for giflib. The user data pairs the bytes with the read position, which moves on
// with each call. Near the end fewer bytes are given than asked for: with 10 left and 255 wanted,
// 10 are copied and 10 returned.
int read_bytes(GifFileType* gif, GifByteType* into, int length) {
    auto* data = static_cast<std::pair<const QByteArray*, int>*>(gif->UserData);
    const int n = std::min(length, static_cast<int>(data->first->size()) - data->second);
    std::memcpy(into, data->first->constData() + data->second, static_cast<std::size_t>(n));
    data->second += n;
    return n;
}

// Looks for the application block that asks for repetition, followed by its three data bytes: a 1,
// then a 16-bit count whose value 0 means without end. Two neighbouring blocks are needed, so a
// list of none or one gives false.
bool is_loop(const ExtensionBlock* blocks, int count) {
    for (int i = 0; i + 1 < count; ++i)
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
            std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].ByteCount == 3 &&
            blocks[i + 1].Bytes[0] == 1 && blocks[i + 1].Bytes[1] == 0 && blocks[i + 1].Bytes[2] == 0)
            return true;
    return false;
}

// Decodes the whole file and then paints its frames one after another on a single screen. If the
// file cannot be opened, a test failure is recorded and an empty result returned.
Played play(const QByteArray& bytes) {
    Played played;
    std::pair<const QByteArray*, int> data{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&data, read_bytes, &error);
    EXPECT_NE(gif, nullptr);
    if (!gif) return played;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    // Black wherever no frame has painted yet, so a first frame that left part of the picture out
    // would show up in the comparisons.
    QImage screen(gif->SWidth, gif->SHeight, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    // giflib keeps the blocks that stand before an image with that image and those after the last
    // one with the file, so both places are searched.
    played.loops = is_loop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        played.loops = played.loops || is_loop(image.ExtensionBlocks, image.ExtensionBlockCount);
        // Zeroed first, because a frame without a control block leaves it untouched. Such a frame
        // would then fail the disposal check below.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // The loop never clears the screen between frames, which is right just for frames that ask
        // to be left in place.
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        played.delays.push_back(control.DelayTime);
        // A frame's own colour table goes before the one shared by the file.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                // Pixels are numbered within the patch and placed by its offset. With width 10 and
                // the corner at 5, 3, the pixel x 2, y 1 is number 12 and lands at 7, 4.
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                screen.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        // QImage copies on write, so painting the next frame leaves the stored one as it is.
        played.frames.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return played;
}

struct AnimationTest : StageFixture {
    /// A turtle that draws a square with a stamp at each corner.
    Id square() {
        // Each add returns the new tile, so nested calls read as a chain. Move goes inside the
        // repeat, stamp and turn follow it there, and four turns of 90 close the square.
        const Id t = turtle(400, 300);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"4"});
        add(add(add(box, Command::move, {"40"}, true), Command::stamp, {"blue"}), Command::right, {"90"});
        return t;
    }
    /// The program after the run, as the command line's --run leaves it.
    std::unique_ptr<program::Program> after_run() {
        auto copy = std::make_unique<program::Program>(program().measure());
        // Copies just the records into a second program and runs that one, so the fixture's
        // program stays as it was before the run.
        static_cast<program::Records&>(*copy) = program();
        run_to_end(*copy, kDefaultMaxPasses, {});
        return copy;
    }
};

}  // namespace

// Compares the first and last decoded frames, pixel for pixel, with pictures drawn directly from
// the program before and after its run.
TEST_F(AnimationTest, TheFramesGoFromTheStageBeforeToThePictureAfterAndLoop) {
    square();
    const std::string before = project::write_document(program::snapshot(program()));
    const auto after = after_run();
    struct Case {
        Frame frame;
        double scale;
    };
    // Covers both ways to frame the picture at full size, and the cropped one at half size as
    // well.
    for (const Case c : {Case{Frame::drawing, 1}, Case{Frame::stage, 1}, Case{Frame::drawing, 0.5}}) {
        AnimationOptions options = watched_pace();
        options.frame = c.frame;
        options.scale = c.scale;
        const auto made = make_animation(program(), options);
        ASSERT_TRUE(made);
        EXPECT_FALSE(made->cut);
        EXPECT_TRUE(made->exact_colours);
        const Played played = play(made->bytes);
        ASSERT_EQ(static_cast<int>(played.frames.size()), made->frames);
        // A frame for each pass that changed the stage, and the stage before.
        EXPECT_GE(made->frames, 6);
        EXPECT_TRUE(played.loops);
        EXPECT_EQ(played.delays.back(), kHeldLastFrame);
        // The last frame is left out because it is held for its own time. The others last whole
        // steps of 25 hundredths: a pass that changed nothing lengthens the frame before, say from
        // 25 to 50.
        for (std::size_t i = 0; i + 1 < played.delays.size(); ++i)
            EXPECT_EQ(played.delays[i] % 25, 0) << i;
        // The bounds come from the program after its run, also for the first frame, since all
        // frames share one size and the drawing has grown by then.
        const QRectF bounds = frame_bounds(*after, c.frame);
        // Both sides are turned into the same pixel format, as images in different formats would
        // not compare by their colours alone.
        const QImage first = render_drawing(program(), bounds, c.scale).convertToFormat(QImage::Format_RGB32);
        const QImage last = drawing_image(*after, c.scale, c.frame).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(played.frames.front().convertToFormat(QImage::Format_RGB32), first) << c.scale;
        EXPECT_EQ(played.frames.back().convertToFormat(QImage::Format_RGB32), last) << c.scale;
    }
    // The child's own program did not change.
    EXPECT_EQ(project::write_document(program::snapshot(program())), before);
}

// The loop has far more rounds than the limit has frames, so the limit is what ends the animation.
TEST_F(AnimationTest, ARunThatGoesOnIsCutAtItsLimitAndProgressCanStopIt) {
    const Id t = turtle(400, 300);
    // A turtle that turns for ever.
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"100000"});
    add(add(box, Command::move, {"5"}, true), Command::right, {"7"});
    AnimationOptions options = watched_pace();
    options.max_frames = 30;
    const auto made = make_animation(program(), options);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->cut);
    // At most 30, not exactly 30, because a pass without a visible change adds no frame.
    EXPECT_LE(made->frames, 30);
    EXPECT_EQ(play(made->bytes).frames.size(), static_cast<std::size_t>(made->frames));
    // Stopped halfway: nothing comes of it.
    int asked = 0;
    // Returning false stops the work and the result is empty. With a total of 30, the first answer
    // of false comes when done reaches 15.
    EXPECT_FALSE(make_animation(program(), options, [&](int done, int total) {
        ++asked;
        return done < total / 2;
    }));
    // More than one question shows that it went on after the first answer and was really stopped
    // on the way.
    EXPECT_GT(asked, 1);
}

// The dialogs are answered from queues: each export takes a file name and, if there is one, a film
// choice. What was asked is read back from the end of the list.
TEST_F(AnimationTest, TheFileMenuExportsAnAnimationInBothLanguagesAndCancelLeavesNoFile) {
    square();
    QTemporaryDir dir;
    const std::string before = project::write_document(program::snapshot(program()));
    const platform::FilmChoice half_at_normal{true, true, true};
    for (const char* language : {"en", "jp"}) {
        // Switches just when needed, so the pass works whichever language the menu is in.
        if (vocab::current_language() != language) menu().changeLang();
        EXPECT_EQ(menu().entry_text(12), vocab::MSG("exportGif"));
        const QString name = dir.filePath(QStringLiteral("run_%1").arg(language));
        // Cancelled at the choice, then in the progress box: no file either time.
        dialogs.files.push_back(name.toStdString());
        menu().export_animation_file();
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("gifTitle") + "|" + vocab::MSG("paperCropped") + "|" +
                                            vocab::MSG("paperStage") + "|" + vocab::MSG("filmFull") + "|" +
                                            vocab::MSG("filmHalf") + "|" + vocab::MSG("filmWatched") + "|" +
                                            vocab::MSG("filmNormal"));
        dialogs.files.push_back(name.toStdString());
        dialogs.films.push_back(half_at_normal);
        dialogs.progress_updates = 0;
        // Cancels at the first progress update, after a full set of choices was given.
        dialogs.cancel_at = 1;
        menu().export_animation_file();
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("gifTitle") + "|" + vocab::MSG("gifMaking"));
        EXPECT_FALSE(QFile::exists(name + ".gif"));
        EXPECT_TRUE(QDir(dir.path())
                        .entryList({QStringLiteral("*.tmp"), QStringLiteral(".*")}, QDir::Files)
                        .isEmpty());
        // Made: ".gif" added, the whole stage at half size.
        dialogs.cancel_at = 0;
        dialogs.files.push_back(name.toStdString());
        dialogs.films.push_back(half_at_normal);
        menu().export_animation_file();
        QFile written(name + ".gif");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << name.toStdString();
        const Played played = play(written.readAll());
        ASSERT_GE(played.frames.size(), 2u);
        // Half of a stage of 1000 by 620, which shows that both the framing and the scale were
        // taken from the choice.
        EXPECT_EQ(played.frames.front().size(), QSize(500, 310));
        // A file that cannot be written says why, with its name.
        plovix::testing::FailingSink full;
        // The sink lives just until the end of this pass, so the menu must be given the real file
        // system again before that.
        menu().files = &full;
        dialogs.files.push_back(dir.filePath(QStringLiteral("full.gif")).toStdString());
        dialogs.films.push_back(platform::FilmChoice{});
        menu().export_animation_file();
        menu().files = &project::file_system();
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("gifTitle") + "|" + vocab::MSG("gifErr1"));
        EXPECT_NE(dialogs.details.back().find("full.gif"), std::string::npos);
    }
    // The loop ends in Japanese, so one more switch brings English back.
    menu().changeLang();
    // The child's stage, project and drawing are as they were.
    EXPECT_EQ(project::write_document(program::snapshot(program())), before);
}

// Uses the limit that the menu itself sets, unlike the shorter one passed in directly above.
TEST_F(AnimationTest, TheWindowSaysWhenARunThatGoesOnWasCut) {
    const Id t = turtle(400, 300);
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"100000"});
    add(add(box, Command::move, {"5"}, true), Command::right, {"7"});
    QTemporaryDir dir;
    dialogs.files.push_back(dir.filePath(QStringLiteral("endless.gif")).toStdString());
    dialogs.films.push_back(platform::FilmChoice{false, true, false});
    menu().export_animation_file();
    // Cut at 3,000 frames; passes that changed nothing added to the frame before.
    bool said = false;
    // The message holds the number of frames made, which is not known exactly, so each number from
    // 2900 to 3000 is filled in and compared.
    for (int frames = 2900; frames <= 3000; ++frames)
        said =
            said || dialogs.asked.back() == vocab::MSG("gifTitle") + "|" +
                                                program::fill(vocab::MSG("gifCut"), {std::to_string(frames)});
    EXPECT_TRUE(said) << dialogs.asked.back();
    // A cut animation is still kept as a file.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("endless.gif"))));
}

// Up to 256 colours each must come back unchanged. Beyond that the palette stays at 256 entries or
// fewer, and each colour gets one close to it.
TEST(GifPalette, ExactUpTo256ColoursAndTheNearestOfAPaletteBeyond) {
    ColourCounts few;
    // The red value alone makes all 256 colours different, which is just as many as a palette
    // holds.
    for (int i = 0; i < 256; ++i)
        few[qRgb(i, 255 - i, i / 2)] = 1 + i;
    GifPalette exact(few);
    EXPECT_TRUE(exact.exact());
    for (const auto& [colour, count] : few)
        EXPECT_EQ(exact.colours()[exact.index(colour)], colour);
    ColourCounts many = few;
    // The remainders repeat at different lengths, so these 2000 colours differ from one another
    // and cannot all have an entry.
    for (int i = 0; i < 2000; ++i)
        many[qRgb(i % 251, (i * 7) % 253, (i * 13) % 255)] = 1;
    many[qRgb(255, 0, 0)] = 1'000'000;  // a line's colour, over most of the picture
    GifPalette made(many);
    EXPECT_FALSE(made.exact());
    EXPECT_LE(made.colours().size(), 256u);
    // By far the most frequent colour must keep its exact value, not an average with its
    // neighbours.
    EXPECT_EQ(made.colours()[made.index(qRgb(255, 0, 0))], qRgb(255, 0, 0));
    // Every colour takes an entry near it.
    for (const auto& [colour, count] : many) {
        const QRgb near = made.colours()[made.index(colour)];
        // Sums the differences of the three channels. The largest possible sum is 765, so 120
        // allows some loss but no wholly different colour.
        EXPECT_LT(std::abs(qRed(near) - qRed(colour)) + std::abs(qGreen(near) - qGreen(colour)) +
                      std::abs(qBlue(near) - qBlue(colour)),
                  120);
    }
}
