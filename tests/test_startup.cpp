/*
 * Checks what happens around the start of the program: how a version from the site is compared
 * with the running one, what the update check sends and accepts, and how project files dropped on
 * the window are opened. The update check talks to a small web server inside the test itself.
 * Server and check share one thread, so both get on only while the canvas handles events, and
 * Startup::check() runs that loop until the check has finished. The text of the message on the
 * canvas is then the result, an empty one meaning that nothing was shown. The drop tests save a
 * project first and then hand its path to the stage or send real drop events to the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "common/constants.h"
#include "stage/update_check.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// A one-answer web server on 127.0.0.1: every request gets `status` and `body`, or no answer
// at all when `silent`; an answer without end when `endless`, or the body a byte at a time,
// 100 ms apart, when `drip`.
class LocalServer : public QTcpServer {
public:
    int status = 200;
    std::string body;
    bool silent = false;
    bool endless = false;
    bool drip = false;
    // The request line, such as "GET /path HTTP/1.1". It stays empty until a request has come.
    QString last_request;
    QStringList headers;  // of the last request, "Name: value"

    LocalServer() {
        // Port 0 lets the system choose a free one, so servers of several tests do not collide;
        // address() asks for the number that was chosen.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The socket is also the context of the connection, so the lambda goes when the
                // socket does.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(serverPort()); }

private:
    void answer(QTcpSocket* socket) {
        const QStringList lines = QString::fromUtf8(socket->readAll()).split("\r\n");
        last_request = lines.value(0);
        headers = lines.mid(1);
        // The blank line that ends a request's head would otherwise stand among the headers as an
        // empty text.
        headers.removeAll(QString());
        // Comes after the request has been noted, so a test can still check what was asked when no
        // answer is given.
        if (silent) return;
        // Without a length the reader cannot tell where the body ends and has to go on until the
        // connection closes, which the endless answer does not do. The dripped answer keeps its
        // length, so the reader knows that bytes are still missing.
        const std::string length = endless ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n";
        const std::string head = "HTTP/1.1 " + std::to_string(status) +
                                 " X\r\nContent-Type: application/json\r\n" + length +
                                 "Connection: close\r\n\r\n";
        socket->write(head.data(), static_cast<qint64>(head.size()));
        if (endless) {
            // As fast as the reader takes it, for ever.
            const QByteArray chunk(64 * 1024, ' ');
            socket->write(chunk);
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
                // Writes again once less than one chunk is waiting. The socket's buffer thus stays
                // below two chunks, 128 KiB, however long the reader goes on.
                if (socket->bytesToWrite() < chunk.size()) socket->write(chunk);
            });
            return;
        }
        if (drip) {
            // A child of the socket, so it stops and goes with it.
            auto* timer = new QTimer(socket);
            // The count has to last from one tick to the next, long after answer() has returned;
            // the lambda holds it through the shared pointer.
            auto sent = std::make_shared<std::size_t>(0);
            connect(timer, &QTimer::timeout, socket, [this, socket, sent] {
                if (*sent < body.size()) socket->write(body.data() + (*sent)++, 1);
            });
            timer->start(100);
            return;
        }
        socket->write(body.data(), static_cast<qint64>(body.size()));
        // Closes only after the bytes still waiting have been written, so the body is not cut off.
        socket->disconnectFromHost();
    }
};

struct Startup : StageFixture {
    // Runs one update check against the given server and returns the text of the message shown, or
    // an empty text for none.
    std::string check(LocalServer& server) {
        qputenv("PLOVIX_SITE_URL", QByteArray::fromStdString(server.address()));
        // Some tests call this in a loop on the same canvas. The click closes a message left by
        // the round before, which would otherwise be taken for this round's answer.
        canvas().press(900, 550, canvas().surface_origin() + QPoint(900, 550));  // no message shown
        UpdateCheck check(canvas(), 300);
        check.start();
        QElapsedTimer waited;
        waited.start();
        // The limit of five seconds turns a check that does not end into a failure below instead
        // of a test that hangs.
        while (!check.finished() && waited.elapsed() < 5000)
            canvas().process_events();
        // Taken back before the result is looked at, so that the address does not stay for later
        // tests.
        qunsetenv("PLOVIX_SITE_URL");
        EXPECT_TRUE(check.finished());
        return message();
    }
};

}  // namespace

TEST(UpdateNotice, VersionsCompareAsNumbers) {
    struct Case {
        const char* latest;
        const char* first_line;  // "" for no notice
    };
    // Compared as text, "10.0" would come before "2.0"; as numbers it is newer. "2.0.0" counts as
    // newer than "2.0" because it has one part more. A part that is no number ranks below every
    // number, so "abc" and "2.x" give the same notice as the older "1.9".
    for (const Case& c :
         {Case{"2.1", "web"}, Case{"2.0", ""}, Case{"1.9", "webnew"}, Case{"2.0.0", "web"},
          Case{"10.0", "web"}, Case{"None", "webnew"}, Case{"abc", "webnew"}, Case{"2.x", "webnew"}}) {
        const auto notice = update_notice("2.0", c.latest);
        EXPECT_EQ(notice.has_value(), *c.first_line != 0) << c.latest;
        if (notice) {
            EXPECT_EQ(notice->substr(0, notice->find('\n')), vocab::MSG(c.first_line)) << c.latest;
        }
    }
    EXPECT_EQ(*update_notice("2.0", "2.1"),
              "The latest version is released. Please download from this website.\nCurrent version:2.0\n"
              "Latest version:2.1");
    EXPECT_EQ(parse_version("2.0.1"), (std::vector<VersionPart>{{false, "2"}, {false, "0"}, {false, "1"}}));
    // An empty part spoils the whole version, which then counts as a single 0.
    EXPECT_EQ(parse_version("2..1"), (std::vector<VersionPart>{{false, "0"}}));
    // Parts are whole numbers of any length, signs and leading zeros as numbers have them.
    struct Order {
        const char* latest;
        const char* first_line;
    };
    // 9223372036854775808 is one more than a signed 64-bit number can hold, which is why the parts
    // are kept as digits in a string. A sign in front belongs to the number, so "2.-0" equals
    // "2.0", but one behind does not: "0+" is no number and ranks below 0.
    for (const Order& c : {Order{"+3.0", "web"}, Order{"2.00", ""}, Order{"002.0", ""},
                           Order{"2.9223372036854775808", "web"}, Order{"99999999999999999999999.0", "web"},
                           Order{"-1.0", "webnew"}, Order{"2.-0", ""}, Order{"2.0+", "webnew"}}) {
        const auto notice = update_notice("2.0", c.latest);
        EXPECT_EQ(notice ? notice->substr(0, notice->find('\n')) : "",
                  *c.first_line ? vocab::MSG(c.first_line) : "")
            << c.latest;
    }
}

TEST_F(Startup, TheUpdateCheckAsksTheSiteAndSaysNothingOnAnyFailure) {
    struct Case {
        int status;
        std::string body;
        bool silent;
        const char* notice;  // the message key of the first line, or "" for none
    };
    // The version may come as a string or as a JSON number, and spaces around it are dropped. A
    // null is there but is no number, so it gives the "webnew" notice, while a missing key gives
    // none. A status of 500 silences even a good body.
    for (const Case& c : {Case{200, R"({"latest_version": "2.1"})", false, "web"},
                          Case{200, R"({"latest_version": 2.1})", false, "web"},
                          Case{200, R"({"latest_version": "2.0"})", false, ""},
                          Case{200, R"({"latest_version": " 1.9 "})", false, "webnew"},
                          Case{200, R"({"latest_version": "2.0.0"})", false, "web"},
                          Case{200, R"({"latest_version": 10.0})", false, "web"},
                          Case{200, R"({"latest_version": null})", false, "webnew"},
                          Case{200, R"({"latest_version": "beta"})", false, "webnew"},
                          Case{200, R"({"other": "2.1"})", false, ""}, Case{200, "not json", false, ""},
                          Case{500, R"({"latest_version": "2.1"})", false, ""}, Case{200, "", true, ""}}) {
        LocalServer server;
        server.status = c.status;
        server.body = c.body;
        server.silent = c.silent;
        const std::string shown = check(server);
        EXPECT_EQ(server.last_request.toStdString(), "GET /api/ping.php?v=2.0 HTTP/1.1") << c.body;
        if (*c.notice) {
            // rfind with position 0 looks at the start alone, so this asks whether the message
            // begins with the notice. The line break and the space in front are the message box's
            // own.
            EXPECT_EQ(shown.rfind("\n " + vocab::MSG(c.notice) + "\n", 0), 0u) << c.body << " -> " << shown;
        } else {
            EXPECT_EQ(shown, "") << c.body;
        }
    }
    // The notice stands at (300, 50), as every message: its text's left-middle at (300, 70).
    LocalServer server;
    server.body = R"({"latest_version": "2.1"})";
    check(server);
    EXPECT_DOUBLE_EQ(canvas().bounding_box(canvas().msgtx)->x1, 300);
}

TEST_F(Startup, ADroppedProjectFileOpensTheFirstOnly) {
    QTemporaryDir dir;
    add(start_of(turtle(400, 300)), Command::move, {"10"});
    dialogs.files = {dir.filePath("a.plvx").toStdString()};
    ASSERT_TRUE(menu().save_as());
    // Empties the program, so a turtle seen later can only have come from the file.
    menu().new_file();
    // A folder, a missing file and braces: only a real file opens.
    stage().on_drop({dir.path()});
    stage().on_drop({dir.filePath("missing.plvx")});
    EXPECT_TRUE(program().turtles.empty());
    // A path may come wrapped in braces with spaces around them; both are taken off before the
    // file is looked for.
    stage().on_drop({" {" + dir.filePath("a.plvx") + "} "});
    EXPECT_EQ(program().turtles.size(), 1u);
    menu().new_file();

    // Through the real window: a drop event of three files opens the first.
    window.show();
    QMimeData mime;
    // The second and third file do not exist. The window's title at the end shows that the first
    // was the one opened.
    mime.setUrls({QUrl::fromLocalFile(dir.filePath("a.plvx")), QUrl::fromLocalFile(dir.filePath("b.plvx")),
                  QUrl::fromLocalFile(dir.filePath("c.plvx"))});
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // A drop follows a drag that has entered the window, and the window has to accept the drag
    // first.
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(program().turtles.size(), 1u);
    EXPECT_EQ(window.shown_title(), "a.plvx - Plovix");
}

TEST_F(Startup, ADropDuringARunEndsItSafely) {
    QTemporaryDir dir;
    add(start_of(turtle(300, 300)), Command::move, {"1"});
    dialogs.files = {dir.filePath("d.plvx").toStdString()};
    ASSERT_TRUE(menu().save_as());
    // This turtle is added after the save, so the program is unsaved and the drop leads to the
    // question answered below. It also makes two turtles; the single one left at the end is the
    // file's.
    const Id t = turtle(500, 300);
    add(add(start_of(t), Command::repeat, {"100000"}), Command::right, {"1"}, true);
    dialogs.answers = {platform::Answer::no};  // "Save this project?" No
    // Only scheduled here: it fires from the event loop while run() below waits for the end of the
    // run.
    canvas().schedule(20, [&] { stage().on_drop({dir.filePath("d.plvx")}); });
    const auto before = passes();
    run(t);  // the drop takes the running turtle away between two passes
    // The repeat alone would need a pass for each of its 100,000 rounds, so a smaller count shows
    // that the drop ended the run.
    EXPECT_LT(passes() - before, 100000u);
    EXPECT_FALSE(program().loopstatus);
    EXPECT_EQ(program().turtles.size(), 1u);
    EXPECT_EQ(window.shown_title(), "d.plvx - Plovix");
}

TEST_F(Startup, TheUpdateCheckTrustsNothingTheSiteSends) {
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    struct Case {
        const char* what;
        std::string body;
        bool endless, drip;
        std::string shown;  // the notice's last line, or "" for none
    };
    // The dripped body has 25 bytes and would take about 2.5 seconds. That is within the five
    // seconds check() waits, so a notice would appear if the update check sat it out; none may. An
    // object or true gives no notice at all, unlike the null of the test above. Of the 5,000 nines
    // the first 20 are shown, followed by an ellipsis.
    for (const Case& c : {
             Case{"an answer without end", "", true, false, ""},
             Case{"a byte every 100 ms", R"({"latest_version": "2.1"})", false, true, ""},
             Case{"a version nested 30,000 deep", R"({"latest_version": )" + deep + "}", false, false, ""},
             Case{"an object for a version", R"({"latest_version": {"major": 3}})", false, false, ""},
             Case{"true for a version", R"({"latest_version": true})", false, false, ""},
             Case{"a whole number", R"({"latest_version": 3})", false, false, "Latest version:3"},
             Case{"a long version", R"({"latest_version": ")" + std::string(5000, '9') + "\"}", false, false,
                  "Latest version:" + std::string(20, '9') + "\u2026"},
         }) {
        LocalServer server;
        server.body = c.body;
        server.endless = c.endless;
        server.drip = c.drip;
        const std::string shown = check(server);
        // The message ends with a line break. The search starts one character before it and so
        // finds the break in front of the last line of text.
        const std::string last = shown.empty() ? "" : shown.substr(shown.rfind('\n', shown.size() - 2) + 1);
        // Cuts the spaces and breaks at the end. For an empty text find_last_not_of gives npos,
        // and npos + 1 is 0, so the result is empty again.
        EXPECT_EQ(last.substr(0, last.find_last_not_of("\n ") + 1), c.shown) << c.what;
    }
}

TEST_F(Startup, TheUpdateCheckSendsOnlyTheVersion) {
    LocalServer server;
    server.body = R"({"latest_version": "2.0"})";
    check(server);
    EXPECT_EQ(server.last_request.toStdString(), "GET /api/ping.php?v=2.0 HTTP/1.1");
    EXPECT_TRUE(server.headers.contains("User-Agent: Plovix/2.0"))
        << server.headers.join(" | ").toStdString();
    EXPECT_TRUE(server.headers.contains("Accept-Language: *")) << "no language of the child's";
    for (const QString& header : server.headers)
        EXPECT_FALSE(header.startsWith("Cookie", Qt::CaseInsensitive)) << header.toStdString();
}
