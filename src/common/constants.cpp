/*
 * Supplies the program's settings, tile colours, texts in several languages and web addresses.
 * English and Japanese are built in, while other languages arrive through add_language and sit in
 * a map of their own. One shared state, reached through current(), names the language in use and
 * points at its tables; NAME and MSG read through it on each call. switch_language moves that
 * state and then writes the matching fonts into CFG. A language must be added before it can be
 * switched to, and lookups of settings and messages throw on an unknown key.
 */
#include "common/constants.h"

#include "commands/commands.h"

#include <cstdlib>
#include <stdexcept>

#ifndef PLOVIX_DEFAULT_SITE_URL
// A build can define this macro itself, and then this value is skipped. At run time the
// environment variable PLOVIX_SITE_URL takes precedence over either one.
#define PLOVIX_DEFAULT_SITE_URL "https://www.plovix.org"
#endif

namespace plovix::vocab {

// Reads the environment on each call, so nothing is cached. The result has no slash at its end,
// which lets web_address append a path directly.
std::string site_url() {
    const char* env = std::getenv("PLOVIX_SITE_URL");
    // A variable that is set but empty counts as unset. The null test has to come first, because
    // getenv returns null for a missing variable.
    std::string url = (env && *env) ? env : PLOVIX_DEFAULT_SITE_URL;
    // Removes every trailing slash, not just one: an address ending in "//" loses both. The
    // empty() test stops the loop before back() when the value consists of slashes alone.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// Ignores PLOVIX_SITE_URL, so it gives the built-in address even while site_url() returns another.
// The text is returned as defined, without the trimming of slashes that site_url() does.
std::string default_site_url() {
    return PLOVIX_DEFAULT_SITE_URL;
}

// Joins the two parts with nothing between them, so the path has to bring its own leading slash.
// The string_view is copied into a string first because operator+ does not accept a view here.
std::string web_address(std::string_view path) {
    return site_url() + std::string(path);
}

namespace {

// Position i belongs to the setting named by SWITCHED_FONTS[i], so the order here, in
// kJapaneseFonts and in SWITCHED_FONTS must agree. The ConfigTable constructor also picks its
// starting fonts from this array by position.
const Font kEnglishFonts[] = {
    {"Verdana", 10}, {"Trebuchet MS", 11}, {"Verdana", 8}, {"Verdana", 12}, {"Trebuchet MS", 14}};
// Needs as many entries as kEnglishFonts, since font_of and switch_language use the same index for
// both. Positions 1 and 4 are the same in the two arrays; the other three change the family and
// keep the size.
const Font kJapaneseFonts[] = {
    {"Meiryo", 10}, {"Trebuchet MS", 11}, {"Meiryo", 8}, {"Meiryo", 12}, {"Trebuchet MS", 14}};

}  // namespace

// Fills the table with the state at start-up: the language "en" and the English fonts. Each
// value's type decides which alternative the variant holds, so 5 is stored as an int and 0.5 as a
// double, and texts are wrapped in std::string to be stored as strings. switch_language later
// replaces the fonts but leaves the "language" entry alone, so that entry tells the starting
// language, not the current one.
ConfigTable::ConfigTable()
    : m_values{
          {"menu-height", 30},
          {"tile-width", 180},
          {"tile-height-1", 30},
          {"tile-height-2", 55},
          {"language", std::string("en")},
          {"title", std::string(APP_TITLE)},
          {"pjname", std::string(PJ_NAME)},
          {"version", std::string(APP_VERSION)},
          {"tilefont", kEnglishFonts[0]},
          {"tileNumfont", kEnglishFonts[1]},
          {"menufont", kEnglishFonts[2]},
          {"modulefont", kEnglishFonts[3]},
          {"numfont", kEnglishFonts[4]},
          {"padcolor_w", 5},
          {"space_pen", std::string("  ")},
          {"space_stamp", std::string(" ")},
          // Kept for completeness of the table; nothing reads them.
          {"width", 0.5},
          {"height", 0.75},
          {"canvwidth", 400},
          {"canvheight", 300},
          {"menu-iy", 20},
          {"menu-ty", 47},
          {"pencolor", std::string("black")},
      } {}

// Unknown keys throw with the key in the message, so a misspelt name shows itself at the first
// lookup. The result refers to the stored value itself: after set_font, a reference taken earlier
// shows the new font.
const ConfigTable::Value& ConfigTable::at(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) throw std::out_of_range("no setting " + key);
    return it->second;
}

// Can only replace a font that is already there. It neither adds a setting nor changes the type of
// one: set_font("title", ...) throws because "title" holds a string, and the table stays as it
// was.
void ConfigTable::set_font(const std::string& key, Font font) {
    auto it = m_values.find(key);
    // The end test must stay on the left, since the right-hand side dereferences the iterator.
    if (it == m_values.end() || !std::holds_alternative<Font>(it->second))
        throw std::out_of_range("no font setting " + key);
    it->second = std::move(font);
}

// Stands below the font arrays on purpose of order: globals in one source file are initialised
// from top to bottom, and the constructor copies its fonts from kEnglishFonts. It is not const,
// because switch_language writes to it.
ConfigTable CFG;

// Keyed by the names in the command table, with an entry for each command except unknown. Related
// commands share a colour: the two turns and mark are grey, the pen commands and stamp green,
// repeat and if orange. "forever" has captions below but no colour here.
const std::map<std::string, std::string> TCOLOR = {
    {"start", "#FF2600"},   {"move", "#9437FF"},   {"back", "#9437FF"},     {"right", "#919191"},
    {"left", "#919191"},    {"reset", "#9437FF"},  {"repeat", "#FF9300"},   {"if", "#FF9300"},
    {"pendown", "#008F00"}, {"stamp", "#008F00"},  {"penup", "#008F00"},    {"clear", "#008F00"},
    {"mark", "#919191"},    {"gomark", "#9437FF"}, {"gotomark", "#9437FF"}, {"gotostart", "#9437FF"},
    {"module", "#434343"},  {"call", "#434343"},
};

// Captions for the built-in languages, keyed first by language and then by command name. Each
// caption has two parts, the second being a unit or closing word where the language needs one:
// "repeat" goes with "times", while "move" leaves it empty. Both languages carry the same keys,
// and a new command needs an entry in each. The outer keys must also match those of MSGNAME(),
// since has_language looks only at this table.
const std::map<std::string, CaptionTable> TILENAME = {
    {"en",
     {
         {"start", {"code", ""}},
         {"move", {"forward", ""}},
         {"back", {"backward", ""}},
         {"right", {"right", "degrees"}},
         {"left", {"left", "degrees"}},
         {"reset", {"reset", ""}},
         {"forever", {"forever", ""}},
         {"repeat", {"repeat", "times"}},
         {"if", {"if", "then"}},
         {"pendown", {"pen color", ""}},
         {"stamp", {"stamp", ""}},
         {"penup", {"pen up", ""}},
         {"clear", {"clear", ""}},
         {"mark", {"mark", ""}},
         {"gomark", {"return to mark", ""}},
         {"gotomark", {"return to mark", ""}},
         {"gotostart", {"go to start", ""}},
         {"module", {"module", ""}},
         {"call", {"call module", ""}},
     }},
    {"jp",
     {
         {"start", {"コード", ""}},
         {"move", {"すすむ ", ""}},
         {"back", {"もどる ", ""}},
         {"right", {"みぎまわり ", "度"}},
         {"left", {"ひだりまわり ", "度"}},
         {"reset", {"リセット", ""}},
         {"forever", {"ずっと", ""}},
         {"repeat", {"くりかえし ", "回"}},
         {"if", {"もし", "ならば"}},
         {"pendown", {"ペンのいろ", ""}},
         {"stamp", {"スタンプする", ""}},
         {"penup", {"ペンをしまう", ""}},
         {"clear", {"クリア", ""}},
         {"mark", {"ここをマークする", ""}},
         {"gomark", {"マークにもどる", ""}},
         {"gotomark", {"マークにもどる", ""}},
         {"gotostart", {"スタートにもどる", ""}},
         {"module", {"モジュール", "xx"}},
         {"call", {"モジュール", "をつかう"}},
     }},
};

// Takes over the list in the order given and builds an index beside it, from key to position in
// the list. The list keeps the order of the entries, while the index serves lookups by key.
MessageTable::MessageTable(std::vector<std::pair<std::string, std::string>> entries)
    : m_entries(std::move(entries)) {
    // emplace does not overwrite, so when a key occurs twice the first entry wins and at() never
    // returns the second, although it stays in the list. Storing positions rather than pointers
    // keeps the index right when the table is copied or moved into a map.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index.emplace(m_entries[i].first, i);
}

// Goes from the key to a position and from there to the text. A missing key throws with its name;
// there is no fallback to another language, so a table has to be complete on its own.
const std::string& MessageTable::at(const std::string& key) const {
    auto it = m_index.find(key);
    if (it == m_index.end()) throw std::out_of_range("no message " + key);
    return m_entries[it->second].second;
}

namespace {

// Builds the text of the "info" message from the title and version, a blank line, the credits and
// the web address. The credits must end in a line break, because the address follows them
// directly. It runs when a message table is made, so the built-in tables keep the address that
// held at that moment, even if PLOVIX_SITE_URL changes later.
std::string about_text(const std::string& credits) {
    return std::string(APP_TITLE) + "   version " + APP_VERSION + "\n" + "\n" + credits +
           web_address(URL_APP) + "\n" + "\n";
}

// Called once, when MSGNAME() first builds its tables. A key added here has to be added to
// japanese_messages() as well, or looking it up throws as soon as Japanese is the current
// language.
MessageTable english_messages() {
    // Marks such as %1 and %2 are places for values, and nothing in this file fills them: MSG
    // returns "undo" texts like "Undo: %1" with the mark still in place. Pieces of one text on
    // neighbouring lines are joined by the language without a separator, so a needed space must
    // stand inside the quotes.
    return MessageTable({
        {"web", "The latest version is released. Please download from this website."},
        {"web1", "Current version:"},
        {"web2", "Latest version:"},
        {"webnew", "This is a beta version."},
        {"webnew1", "Beta version:"},
        {"webnew2", "Latest version:"},
        {"newsheet", "New Project"},
        {"openfile", "Open..."},
        {"save", "Save"},
        {"saveas", "Save as"},
        {"exportDrawing", "Export drawing..."},
        {"exit", "Quit Plovix"},
        {"exitConf", "Quit Plovix?"},
        {"aboutPlovix", "About Plovix"},
        {"file", "File"},
        {"sendfeedback", "Send Feedback"},
        {"openwebsite", "Open Website"},
        {"aboutSoftware", "About Plovix"},
        {"help", "Help"},
        {"saveConf", "Save this project?"},
        {"open", "Open"},
        {"cantOpen", "Cannot open this file."},
        {"cantOpenOld",
         "This file cannot be opened because it uses an old or unsupported format.\n\nPlease use a .plvx "
         "file saved with the latest version."},
        {"legacyOpenWarn",
         "This file is in an older format (.plvs).\nOpening files from unknown creators may affect your "
         "system.\n\nDo you want to open it?\nIt will be converted and saved in a safer new format (.plvx)."},
        {"cantOpenLegacy", "This file could not be opened.\nPlease make sure it is a trusted older file."},
        {"info", about_text("Made by the Plovix team.\nTurtle graphics for young programmers.\n")},
        {"screenshot", "Screenshot"},
        {"scriptOn", "Menu"},
        {"scriptOff", "Menu OFF"},
        {"paraOn", "Parameter"},
        {"paraOff", "Parameter OFF"},
        {"gridOn", "Grid"},
        {"gridOff", "Grid OFF"},
        {"clearAll", "Clear All"},
        {"startAll", "Start All"},
        {"stopAll", "Stop All"},
        {"trashErr1", "This turtle is in use.\nPlease remove the commands first."},
        {"trashErr2", "This code block is in use.\nPlease remove the commands first."},
        {"moduleErr1", "This module does not have any commands."},
        {"moduleErr2", "This module is in use.\nPlease remove the \"call module\" first."},
        {"repeatErr1", "\"Repeat\" does not have any commands."},
        {"ifErr1", "\"If\" does not have any commands."},
        {"turtleErr1", "Up to 5 Turtles can be used."},
        {"turtleErr2", "Please put turtle on the stage. "},
        {"paraErr1", "This parameter cannot be used here."},
        {"japanese", "日本語  "},
        {"english", "English  "},
        {"languageName", "English"},
        {"languageMenu", "Language"},
        // Beyond the vocabulary of the first version.
        {"callErr1",
         "Too many modules are running inside each other.\nDoes a module use itself without end?"},
        {"imageErr1", "Could not save the picture."},
        {"saveErr1", "Could not save the file."},
        {"keyClear", "clear"},
        {"keyDivide", "divided by"},
        {"keyTimes", "times"},
        {"keyMinus", "minus"},
        {"keyPlus", "plus"},
        {"keyLess", "less than"},
        {"keyGreater", "greater than"},
        {"keyEquals", "equals"},
        {"keyOk", "OK"},
        {"keyMore", "more variables"},
        {"keyVariable", "variable %1"},
        {"padValue", "value"},
        {"spokenRunError", "turtle %1: %2"},
        {"typeProjects", "Plovix files"},
        {"typeAll", "All Files"},
        {"typePngLarge", "PNG (4 × size)"},
        {"cantOpenDamaged",
         "This file is damaged or is not a Plovix project.\nIf you have another copy of your work, open that "
         "one."},
        {"cantOpenRead",
         "Plovix cannot read this file.\nIt may have been moved, or you may not be allowed to open it."},
        {"cantOpenLarge", "This file is far too large to be a Plovix project."},
        {"exportTitle", "Export drawing"},
        {"openRecent", "Open Recent"},
        {"clearRecent", "Clear list"},
        {"missing", "(missing)"},
        {"restore", "Restore"},
        {"restoreConf", "Plovix closed before this work was saved. Restore it?"},
        {"unsavedProject", "an unsaved project"},
        {"restoreErr1", "A recovery copy could not be read. It is kept in:"},
        {"restoreErr2", "Plovix stopped while it was restoring this work. It is kept in:"},
        {"recoveryTitle", "Recovery copies"},
        {"recoveryErr1",
         "Plovix cannot keep a recovery copy of this work, so it could be lost if Plovix stops.\nPlease save "
         "your work often."},
        {"edit", "Edit"},
        {"undo", "Undo"},
        {"redo", "Redo"},
        {"undoStep", "Undo: %1"},
        {"redoStep", "Redo: %1"},
        {"stepDrop", "drop %1"},
        {"stepMove", "move %1"},
        {"stepTrash", "throw away %1"},
        {"stepChange", "change %1"},
        {"stepAddParameter", "add a parameter"},
        {"stepRemoveParameter", "remove a parameter"},
        {"stepNewTurtle", "new turtle"},
        {"stepMoveTurtle", "move turtle"},
        {"stepTrashTurtle", "throw away turtle"},
        {"stepClear", "clear"},
        {"run", "Run"},
        {"pause", "Pause"},
        {"resume", "Resume"},
        {"speed", "Speed"},
        {"speedFastest", "Fastest"},
        {"speedNormal", "Normal"},
        {"speedSlow", "Slow"},
        {"speedSlowest", "Slowest"},
        {"helpTitle", "Plovix Help"},
        {"plovixHelp", "Plovix Help"},
        {"examples", "Examples"},
        {"exampleSquare", "A square"},
        {"exampleStar", "A star"},
        {"exampleSpiral", "A spiral"},
        {"exampleFlower", "A flower of modules"},
        {"exampleIf", "An if in a repeat"},
        {"exampleStamps", "Stamps in colours"},
        {"exampleThree", "Three turtles"},
        {"exampleTree", "A tree that grows itself"},
        {"helpButton", "Help"},
        {"tipSave", "Save the project"},
        {"tipScreenshot", "Save a picture of the stage"},
        {"tipScript", "Hide or show the palette and the tiles"},
        {"tipPara", "Show or hide the loop variables, the parameters and the if tile"},
        {"tipGrid", "Show or hide the grid"},
        {"tipClearAll", "Clear every turtle's drawing"},
        {"tipStartAll", "Start every turtle, or stop them all"},
        {"tipLanguage", "Switch the language"},
        {"tipHelp", "Open Plovix Help (F1)"},
        {"tipStartTurtle", "Start this turtle, or stop it"},
        {"tipStep", "One step of this turtle"},
        {"tipClearTurtle", "Clear this turtle's drawing"},
        {"spokenTurtle", "turtle %1, %2, at %3, %4, heading %5"},
        {"spokenStart", "code of turtle %1"},
        {"spokenLoop", "%1, loop variable %2"},
        {"spokenCall", "%1 with %2"},
        {"spokenModule", "%1 with parameters %2"},
        {"spokenList", ", "},
        {"printUntitled", "Untitled"},
        {"printModule", "module %1"},
        {"printLoose", "tiles not joined to a program"},
        {"printContinued", "(continued)"},
        {"printNone",
         "No printer is set up on this computer. In the next window you can still save the pages as a PDF "
         "file."},
        {"exportPdf", "Export as PDF..."},
        {"printMenu", "Print..."},
        {"printPreview", "Print Preview..."},
        {"exportPdfTitle", "Export as PDF"},
        {"printTitle", "Print"},
        {"previewTitle", "Print Preview"},
        {"paperDrawing", "The drawing"},
        {"paperProgram", "The program"},
        {"paperBoth", "The drawing and the program"},
        {"paperCropped", "The drawing as large as it fits"},
        {"paperStage", "The whole stage"},
        {"pdfErr1", "Could not save the PDF."},
        {"exportGif", "Export Animation..."},
        {"gifTitle", "Export Animation"},
        {"filmFull", "Full size"},
        {"filmHalf", "Half size"},
        {"filmWatched", "A picture for every step, as at Slow"},
        {"filmNormal", "The run at Normal speed"},
        {"gifMaking", "Making the animation..."},
        {"gifCut", "The program did not end, so the animation stops after %1 pictures."},
        {"gifErr1", "Could not save the animation."},
        {"handin", "Hand In..."},
        {"handinRename", "Change My Name..."},
        {"handinTitle", "Hand In"},
        {"handinName", "Your name, as your teacher will see it:"},
        {"handinDone", "Your work was handed in:\n%1"},
        {"handinErr1", "Could not hand in your work. Your project is still here: ask your teacher."},
        {"present", "Present"},
        {"lessonPalette", "Palette for This Lesson..."},
        {"lessonTitle", "Palette for This Lesson"},
        {"spokenSample", "new %1 turtle"},
        {"spokenInside", "inside of %1"},
        {"headingUp", "up"},
        {"headingRight", "right"},
        {"headingDown", "down"},
        {"headingLeft", "left"},
        {"headingDegrees", "%1 degrees"},
        {"colour_black", "black"},
        {"colour_blue", "blue"},
        {"colour_red", "red"},
        {"colour_yellow", "yellow"},
        {"colour_green", "green"},
        {"colour_white", "white"},
        {"placePalette", "palette: Enter adds one to the program"},
        {"placeProgram", "in the program of turtle %1"},
        {"placeModule", "in module %1"},
        {"placeFree", "not joined to a program"},
        {"placeBox", "inside %1"},
        {"placeRunning", "running"},
        {"stageName", "Stage"},
        {"stageHelp",
         "Tab: palette and programs. Arrows: move along a program. Enter: add, open or start. "
         "Delete: throw away."},
        {"messageName", "Message"},
        {"padNum", "Number pad"},
        {"padNumIf", "Condition pad"},
        {"padColor", "Colour pad"},
        {"padModule", "Module pad"},
        {"padHelp", "Type digits and + - * / < > =, Backspace, C. Enter: OK. Escape: close."},
        {"padListHelp", "Arrows: choose. Enter: OK. Escape: close."},
        {"view", "View"},
        {"zoomIn", "Zoom in"},
        {"zoomOut", "Zoom out"},
        {"zoomActual", "Actual size"},
        {"highContrast", "High contrast"},
        {"aboutNetwork",
         "At start-up Plovix asks its web site whether a newer version exists, sending only "
         "its own version number. Nothing else is ever sent. To switch this off: "
         "update_check=false in Plovix.conf, PLOVIX_NO_UPDATE_CHECK=1, or --no-update-check."},
    });
}

// The counterpart of english_messages(), with the same keys. The entries "japanese" and "english"
// hold the same text in both tables, so each language is named in its own script whichever one is
// current.
MessageTable japanese_messages() {
    // A translation may move the numbered marks but has to keep their numbers, as in "drop %1" and
    // "%1をおく". Long texts are cut in the middle of words, and the pieces join up again without a
    // gap, so a space added at a cut would show in the message.
    return MessageTable({
        {"web", "最新版に更新できます。Webサイトからダウンロードしてください。"},
        {"web1", "現在のバージョン:"},
        {"web2", "最新バージョン:"},
        {"webnew", "正式公開前のベータ版です。"},
        {"webnew1", "このバージョン:"},
        {"webnew2", "公開されている最新バージョン:"},
        {"newsheet", "新しい作品"},
        {"openfile", "ファイルを開く"},
        {"save", "保存"},
        {"saveas", "名前を付けて保存"},
        {"exportDrawing", "絵を書き出す..."},
        {"exit", "Plovixを終了"},
        {"exitConf", "Plovixを終了しますか？"},
        {"aboutPlovix", "Plovixについて"},
        {"file", "ファイル"},
        {"sendfeedback", "フィードバックを送る"},
        {"openwebsite", "Webサイトを開く"},
        {"aboutSoftware", "Plovixについて"},
        {"help", "ヘルプ"},
        {"saveConf", "この作品を保存しますか？"},
        {"open", "開く"},
        {"cantOpen", "このファイルは開けません"},
        {"cantOpenOld",
         "このファイルは古い形式、または対応していない形式のため開くことができません。\n\n最新バージョンで保"
         "存した "
         ".plvx ファイルをご利用ください。"},
        {"legacyOpenWarn",
         "このファイルは旧形式（."
         "plvs）です。\n作成者が不明なファイルを開くと、コンピュータに影響を与える可能性があり"
         "ます。\n\n開いてもよろしいですか？\nより安全な新しい形式（.plvx）に変換して保存されます。"},
        {"cantOpenLegacy",
         "このファイルを開けませんでした。\n信頼できる旧形式のファイルか確認してください。"},
        {"info", about_text("Plovixチームが作りました。\nこどものためのタートルグラフィックス。\n")},
        {"screenshot", "スクリーンショット"},
        {"scriptOn", "メニュー"},
        {"scriptOff", "メニュー OFF"},
        {"paraOn", "パラメータ"},
        {"paraOff", "パラメータ OFF"},
        {"gridOn", "グリッド"},
        {"gridOff", "グリッド OFF"},
        {"clearAll", "すべてクリア"},
        {"startAll", "すべて実行"},
        {"stopAll", "すべてストップ"},
        {"trashErr1", "このタートルは使用中です。\nまず命令のブロックを削除してください。"},
        {"trashErr2", "このコードは使用中です。\nまず命令のブロックを削除してください。"},
        {"moduleErr1", "「モジュール」に命令がありません。"},
        {"moduleErr2",
         "このモジュールは使用中です。\nまず「モジュールをつかう」ブロックを削除してください。"},
        {"repeatErr1", "「くりかえし」に命令がありません。"},
        {"ifErr1", "「もし」に命令がありません。"},
        {"turtleErr1", "ステージでつかえるタートルは５匹までです。"},
        {"turtleErr2", "タートルはステージにおいてください。"},
        {"paraErr1", "ここではつかえないパラメータです。"},
        {"japanese", "日本語  "},
        {"english", "English  "},
        {"languageName", "日本語"},
        {"languageMenu", "言語"},
        {"callErr1",
         "モジュールの中でモジュールをつかいすぎています。\n「モジュール」が自分をずっとつかっていませんか"
         "？"},
        {"imageErr1", "画像を保存できませんでした。"},
        {"saveErr1", "ファイルを保存できませんでした。"},
        {"keyClear", "クリア"},
        {"keyDivide", "わる"},
        {"keyTimes", "かける"},
        {"keyMinus", "ひく"},
        {"keyPlus", "たす"},
        {"keyLess", "より小さい"},
        {"keyGreater", "より大きい"},
        {"keyEquals", "おなじ"},
        {"keyOk", "OK"},
        {"keyMore", "ほかの変数"},
        {"keyVariable", "変数 %1"},
        {"padValue", "あたい"},
        {"spokenRunError", "タートル %1：%2"},
        {"typeProjects", "Plovixのファイル"},
        {"typeAll", "すべてのファイル"},
        {"typePngLarge", "PNG（4倍の大きさ）"},
        {"cantOpenDamaged",
         "このファイルはこわれているか、Plovixの作品ではありません。\nほかに作品のコピーがあれば、そちらを開"
         "いてく"
         "ださい。"},
        {"cantOpenRead",
         "このファイルを読みこめません。\nファイルが動かされたか、開くことがゆるされていないかもしれません"
         "。"},
        {"cantOpenLarge", "このファイルは大きすぎます。Plovixの作品ではありません。"},
        {"exportTitle", "絵を書き出す"},
        {"openRecent", "最近の作品"},
        {"clearRecent", "リストを消す"},
        {"missing", "（見つかりません）"},
        {"restore", "作品をもどす"},
        {"restoreConf", "Plovixは、この作品を保存する前に終わってしまいました。もどしますか？"},
        {"unsavedProject", "保存していない作品"},
        {"restoreErr1", "もどせない作品がありました。ここにのこしてあります:"},
        {"restoreErr2", "この作品をもどすとちゅうでPlovixが止まってしまいました。ここにのこしてあります:"},
        {"recoveryTitle", "作品のひかえ"},
        {"recoveryErr1",
         "Plovixはこの作品のひかえをのこせません。Plovixが止まると、作品がなくなるかもしれません。\nこまめに"
         "保存してください。"},
        {"edit", "編集"},
        {"undo", "元に戻す"},
        {"redo", "やり直す"},
        {"undoStep", "元に戻す：%1"},
        {"redoStep", "やり直す：%1"},
        {"stepDrop", "%1をおく"},
        {"stepMove", "%1をうごかす"},
        {"stepTrash", "%1をすてる"},
        {"stepChange", "%1をかえる"},
        {"stepAddParameter", "パラメータをふやす"},
        {"stepRemoveParameter", "パラメータをへらす"},
        {"stepNewTurtle", "タートルをだす"},
        {"stepMoveTurtle", "タートルをうごかす"},
        {"stepTrashTurtle", "タートルをすてる"},
        {"stepClear", "クリア"},
        {"run", "実行"},
        {"pause", "一時停止"},
        {"resume", "再開"},
        {"speed", "速さ"},
        {"speedFastest", "いちばん速い"},
        {"speedNormal", "ふつう"},
        {"speedSlow", "ゆっくり"},
        {"speedSlowest", "いちばんゆっくり"},
        {"helpTitle", "Plovixヘルプ"},
        {"plovixHelp", "Plovixヘルプ"},
        {"examples", "サンプル"},
        {"exampleSquare", "四角形"},
        {"exampleStar", "星"},
        {"exampleSpiral", "うずまき"},
        {"exampleFlower", "モジュールの花"},
        {"exampleIf", "くりかえしの中のもし"},
        {"exampleStamps", "いろいろな色のスタンプ"},
        {"exampleThree", "3匹のタートル"},
        {"exampleTree", "自分をつかって育つ木"},
        {"helpButton", "ヘルプ"},
        {"tipSave", "プロジェクトを保存します"},
        {"tipScreenshot", "ステージの画像を保存します"},
        {"tipScript", "パレットとタイルをかくす・出す"},
        {"tipPara", "ループ変数、パラメータ、もしのタイルを出す・かくす"},
        {"tipGrid", "グリッドを出す・かくす"},
        {"tipClearAll", "すべてのタートルの絵を消します"},
        {"tipStartAll", "すべてのタートルを実行、またはすべてストップします"},
        {"tipLanguage", "ことばをかえます"},
        {"tipHelp", "Plovixヘルプを開きます（F1）"},
        {"tipStartTurtle", "このタートルを実行、またはストップします"},
        {"tipStep", "このタートルを1ステップだけ動かします"},
        {"tipClearTurtle", "このタートルの絵を消します"},
        {"spokenTurtle", "タートル %1、%2、%3, %4、%5"},
        {"spokenStart", "タートル %1 のコード"},
        {"spokenLoop", "%1、ループ変数 %2"},
        {"spokenCall", "%1（%2）"},
        {"spokenModule", "%1（パラメータ %2）"},
        {"spokenList", "、"},
        {"printUntitled", "無題"},
        {"printModule", "モジュール %1"},
        {"printLoose", "プログラムにつながっていないタイル"},
        {"printContinued", "（つづき）"},
        {"printNone",
         "このコンピューターには、つかえるプリンターがありません。つぎの画面で、PDFファイルとして保存すること"
         "はできます。"},
        {"exportPdf", "PDFに書き出す..."},
        {"printMenu", "印刷..."},
        {"printPreview", "印刷プレビュー..."},
        {"exportPdfTitle", "PDFに書き出す"},
        {"printTitle", "印刷"},
        {"previewTitle", "印刷プレビュー"},
        {"paperDrawing", "絵"},
        {"paperProgram", "プログラム"},
        {"paperBoth", "絵とプログラム"},
        {"paperCropped", "絵をいっぱいに大きく"},
        {"paperStage", "ステージ全体"},
        {"pdfErr1", "PDFを保存できませんでした。"},
        {"exportGif", "アニメーションを書き出す..."},
        {"gifTitle", "アニメーションを書き出す"},
        {"filmFull", "そのままの大きさ"},
        {"filmHalf", "半分の大きさ"},
        {"filmWatched", "1歩ごとに1まい（「ゆっくり」のように）"},
        {"filmNormal", "「ふつう」の速さで"},
        {"gifMaking", "アニメーションを作っています..."},
        {"gifCut", "プログラムが終わらなかったので、アニメーションは%1まいで止めました。"},
        {"gifErr1", "アニメーションを保存できませんでした。"},
        {"handin", "提出する..."},
        {"handinRename", "名前をかえる..."},
        {"handinTitle", "提出する"},
        {"handinName", "先生に見せる名前を書いてください："},
        {"handinDone", "作品を提出しました：\n%1"},
        {"handinErr1", "提出できませんでした。作品はここにのこっています。先生にきいてください。"},
        {"present", "発表する"},
        {"lessonPalette", "この授業のパレット..."},
        {"lessonTitle", "この授業のパレット"},
        {"spokenSample", "あたらしい%1のタートル"},
        {"spokenInside", "%1の中"},
        {"headingUp", "うえむき"},
        {"headingRight", "みぎむき"},
        {"headingDown", "したむき"},
        {"headingLeft", "ひだりむき"},
        {"headingDegrees", "%1度のむき"},
        {"colour_black", "くろ"},
        {"colour_blue", "あお"},
        {"colour_red", "あか"},
        {"colour_yellow", "きいろ"},
        {"colour_green", "みどり"},
        {"colour_white", "しろ"},
        {"placePalette", "パレット：Enterでプログラムにつけたします"},
        {"placeProgram", "タートル %1 のプログラム"},
        {"placeModule", "モジュール %1 の中"},
        {"placeFree", "どのプログラムにもつながっていません"},
        {"placeBox", "%1の中"},
        {"placeRunning", "実行中"},
        {"stageName", "ステージ"},
        {"stageHelp",
         "Tab：パレットとプログラム。矢印：プログラムの中をうごく。Enter：つけたす、ひらく、実行。"
         "Delete：すてる。"},
        {"messageName", "メッセージ"},
        {"padNum", "数字のパッド"},
        {"padNumIf", "条件のパッド"},
        {"padColor", "色のパッド"},
        {"padModule", "モジュールのパッド"},
        {"padHelp", "数字と + - * / < > =、Backspace、C をうてます。Enter：OK。Escape：とじる。"},
        {"padListHelp", "矢印：えらぶ。Enter：OK。Escape：とじる。"},
        {"view", "表示"},
        {"zoomIn", "拡大"},
        {"zoomOut", "縮小"},
        {"zoomActual", "実際のサイズ"},
        {"highContrast", "ハイコントラスト"},
        {"aboutNetwork",
         "Plovixは起動のとき、新しいバージョンがあるかWebサイトにたずねます。送るのはこのプログラムの"
         "バージョン番号だけで、ほかには何も送りません。止めるには、Plovix.conf に update_check=false と"
         "書くか、PLOVIX_NO_UPDATE_CHECK=1 または --no-update-check をつかいます。"},
    });
}

// The languages beyond the vocabulary's own, made from translation files at start-up. A map
// keeps its entries in place, so the current tables stay where NAME and MSG point.
struct Tables {
    // captions_of returns a reference to this member, and Current may hold its address, so the
    // entry has to stay in the map while its language is in use.
    CaptionTable captions;
    // Handed out by messages_of in the same way. It must contain all the keys the program asks
    // for, since a lookup does not turn to English for a missing one.
    MessageTable messages;
};

// A function-local static, so it is constructed on first use, whichever caller comes first. The
// reference allows changes, but only add_language makes them; the other functions just read.
std::map<std::string, Tables>& added_languages() {
    static std::map<std::string, Tables> languages;
    return languages;
}

// The language in use together with its two tables. The three fields belong together, so they are
// replaced in one assignment and never one by one.
struct Current {
    // An own copy of the name, independent of the string passed to switch_language.
    std::string language;
    // Does not own the table. It points into TILENAME or into added_languages(), both of which
    // outlast a switch of language.
    const CaptionTable* captions;
    // Does not own the table either; it points into MSGNAME() or added_languages().
    const MessageTable* messages;
};

// The one place that holds the language state. Its first call sets it up from the "language"
// setting, so CFG and TILENAME must be initialised by then; calling it from another source file's
// static initialisation could come too early.
Current& current() {
    // Looks in the built-in tables only, so the starting language has to be one of theirs. An
    // added language can become current only through switch_language.
    static Current state{CFG.str("language"), &TILENAME.at(CFG.str("language")),
                         &MSGNAME().at(CFG.str("language"))};
    return state;
}

}  // namespace

// Built on first use and unchanged from then on, so references and pointers into it stay good
// until the program ends. The keys have to be the same languages as in TILENAME.
const std::map<std::string, MessageTable>& MSGNAME() {
    static const std::map<std::string, MessageTable> tables = {{"en", english_messages()},
                                                               {"jp", japanese_messages()}};
    return tables;
}

// Registers a language or replaces one added earlier. It does not switch to it. Both checks run
// before anything is stored, so a refused call leaves the languages as they were. For example,
// "fr" can be added twice while English is current, but not again once "fr" itself is current.
void add_language(const std::string& language, CaptionTable captions, MessageTable messages) {
    // captions_of and messages_of search the built-in tables first, so an added "en" or "jp" would
    // never be found.
    if (TILENAME.count(language)) throw std::invalid_argument("the vocabulary's own language " + language);
    // What NAME and MSG handed out of the current tables is still in use.
    if (language == current().language) throw std::invalid_argument("the current language " + language);
    // Assigning over an existing entry replaces the contents of its tables in place. References to
    // single captions or messages of that language, taken earlier, must not be used afterwards.
    added_languages().insert_or_assign(language, Tables{std::move(captions), std::move(messages)});
}

// Lists the built-in languages first and then the added ones in the order of their keys, not of
// their arrival: adding "fr" and then "de" gives en, jp, de, fr. No name appears twice, because
// add_language refuses the built-in ones.
std::vector<std::string> languages() {
    // Written out by hand, so a language added to TILENAME and MSGNAME() has to be named here too.
    std::vector<std::string> all = {"en", "jp"};
    for (const auto& entry : added_languages())
        all.push_back(entry.first);
    return all;
}

// The test that switch_language relies on. It asks TILENAME but not MSGNAME(), which is enough
// only as long as both hold the same languages.
bool has_language(const std::string& language) {
    return TILENAME.count(language) != 0 || added_languages().count(language) != 0;
}

// Gives the captions of a language without making it current.
const CaptionTable& captions_of(const std::string& language) {
    if (auto it = TILENAME.find(language); it != TILENAME.end()) return it->second;
    // Throws std::out_of_range when the language is neither built in nor added, so callers that
    // are unsure ask has_language first.
    return added_languages().at(language).captions;
}

// Follows the same path as captions_of: the built-in tables first, then the added ones, and an
// exception for a language in neither.
const MessageTable& messages_of(const std::string& language) {
    if (auto it = MSGNAME().find(language); it != MSGNAME().end()) return it->second;
    return added_languages().at(language).messages;
}

// Reduces a language name to its part before the first hyphen or underscore: "pt_BR" becomes "pt"
// and "zh-Hans" becomes "zh".
std::string base_language(const std::string& language) {
    // The built-in Japanese tables go by "jp", while the standard language code is "ja". Mapping
    // one to the other lets fonts_of treat "jp", "ja" and "ja-JP" alike.
    if (language == "jp") return "ja";
    // Without a separator find_first_of returns npos, and substr then yields the whole name, so
    // "fr" stays "fr".
    return language.substr(0, language.find_first_of("-_"));
}

// Follows the pointer on each call and so gives the captions of the language current at that
// moment. A reference kept across switch_language still shows the earlier language.
const CaptionTable& NAME() {
    return *current().captions;
}
// Takes a command's name as used in the tables, not its caption: "move" finds "forward" in
// English.
const Caption& NAME(const std::string& command) {
    return NAME().at(command);
}
// The message counterpart of NAME(), with the same rule: ask again after a switch of language
// instead of keeping the reference.
const MessageTable& MSG() {
    return *current().messages;
}
// Returns the text by reference and with its %1 marks unfilled. An unknown key throws from
// MessageTable::at.
const std::string& MSG(const std::string& key) {
    return MSG().at(key);
}
// Refers to the shared state itself, so a reference that is kept changes its value with the next
// switch_language. Copy the string to remember the earlier language.
const std::string& current_language() {
    return current().language;
}

namespace {

// Japanese in any script takes the Japanese fonts; every other language the English ones.
const Font* fonts_of(const std::string& language) {
    // Returns a bare pointer, which no longer carries the length of the array. Callers bound their
    // index by the size of SWITCHED_FONTS, so both arrays need at least that many entries.
    return base_language(language) == "ja" ? kJapaneseFonts : kEnglishFonts;
}

}  // namespace

// Finds the font a setting would have in a given language, without touching CFG or the current
// language. The language is not checked: an unknown one simply gets the English fonts. A key
// outside SWITCHED_FONTS throws, even if CFG has a setting of that name.
Font font_of(const std::string& language, const std::string& key) {
    for (std::size_t i = 0; i < std::size(SWITCHED_FONTS); ++i)
        if (key == SWITCHED_FONTS[i]) return fonts_of(language)[i];
    throw std::out_of_range("no switched font " + key);
}

// Makes a language current for NAME, MSG and the switched fonts. It changes only this shared data,
// so text that was fetched earlier has to be fetched again by whoever shows it.
void switch_language(const std::string& language) {
    // Checked before any change, so a refused language leaves the old one fully in force.
    if (!has_language(language)) throw std::invalid_argument("no language " + language);
    // The new state is complete before it is assigned. If finding a table throws, the name and
    // both pointers still belong to the previous language.
    current() = Current{language, &captions_of(language), &messages_of(language)};
    const Font* fonts = fonts_of(language);
    // Overwrites the fonts in CFG position by position, so going from "jp" back to "en" restores
    // Verdana where Meiryo stood. Each name in SWITCHED_FONTS must already be a font setting in
    // CFG, or set_font throws after the language itself has changed.
    for (std::size_t i = 0; i < std::size(SWITCHED_FONTS); ++i)
        CFG.set_font(SWITCHED_FONTS[i], fonts[i]);
}

}  // namespace plovix::vocab
