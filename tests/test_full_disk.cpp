// Writes on a full disk or past a school's quota: in a child process whose files may not
// grow past a limit (with SIGXFSZ ignored, the write fails as a full disk or a quota fails
// it), every kind of output is refused with its reason, and the old file keeps its bytes.
// A limit of 1 KB fails inside the last flush of a small file, 20 KB in a write of a large one.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <iostream>
#include <sstream>

#include "forms/classroom.h"
#include "forms/export.h"
#include "program/document.h"
#include "project/project_file.h"
#include "stage/recovery.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

enum class Output { save, recovery_copy, png, svg, csv, sheet };

struct Case {
    Output output;
    long limit;  // bytes a file may hold
};

std::string name_of(const Case& c) {
    static const char* names[] = {"Save", "RecoveryCopy", "Png", "Svg", "Csv", "Sheet"};
    return names[static_cast<int>(c.output)] + std::string("At") + std::to_string(c.limit / 1024) + "KB";
}

// Named as the test's own name says it.
void PrintTo(const Case& c, std::ostream* out) {
    *out << name_of(c);
}

const QByteArray kOld = "the old bytes, which must stay";

QByteArray bytes_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A project of one turtle with `marks` marks in many colours: a drawing whose pictures do
// not shrink to nothing.
std::string project_with(int marks) {
    static const char* colours[] = {"red", "blue", "green", "orange", "purple", "gold", "gray40", "cyan"};
    std::string pen;
    for (int i = 0; i < marks; ++i) {
        const double x = 100 + (i * 37) % 800, y = 50 + (i * 53) % 520;
        const std::string colour = (i % 3 ? "" : "*") + std::string(colours[(i * 7) % 8]);
        pen += (i ? "," : "") + std::string("[[") + std::to_string(x) + "," + std::to_string(y) + "," +
               std::to_string(x + 10) + "," + std::to_string(y + 10) + "],\"" + colour + "\"]";
    }
    return R"({"format":"plvx-json","version":"2.0","turtles":[{"id":1,"coords":[400.0,300.0],"direction":-90,)"
           R"("start_tile":2,"penline":[)" +
           pen +
           R"(],"color":"red"}],"tiles":[{"rect_id":2,"coords":[420.0,320.0,600.0,349.0],"command":"start",)"
           R"("option":[],"tile_next":null,"tile_prev":null,"box_in":null,"box_next":null,"turtle":1,)"
           R"("module_id":null}],"rep_variables":[],"mod_variables":[]})";
}

struct FullDisk : StageFixture, ::testing::WithParamInterface<Case> {
    QTemporaryDir dir;
    QString input, small_input;

    FullDisk() {
        // A small drawing for the small limit, a large one for the large limit.
        input = dir.filePath("pupil.plvx");
        put(input, QByteArray::fromStdString(project_with(GetParam().limit < 16384 ? 25 : 2000)));
        small_input = dir.filePath("small.plvx");
        put(small_input, QByteArray::fromStdString(project_with(1)));
        menu().open_file_sub(input);
    }

    /// Writes the output to `path` (where the old bytes are); true when it was refused and
    /// said why.
    bool refused(const QString& path) {
        const Output output = GetParam().output;
        std::ostringstream out, err;
        // A row of the summary is some eighty bytes; a sheet of nine drawings passes 20 KB.
        QStringList inputs;
        const int copies = output == Output::csv ? static_cast<int>(GetParam().limit / 50) : 9;
        for (int i = 0; i < copies; ++i)
            inputs << (output == Output::csv ? small_input : input);
        switch (output) {
            case Output::save: {
                menu().filename = path.toStdString();
                dialogs.asked.clear();
                return !menu().save() && dialogs.asked.size() == 1 &&
                       dialogs.details.back().find("cannot write") != std::string::npos;
            }
            case Output::recovery_copy:
                return refused_copy();
            case Output::png:
            case Output::svg: {
                const project::Status written = export_drawing(program(), path, 4);
                return !written && !written.error().reason.empty();
            }
            case Output::csv:
                return run_classroom(QStringList{"--summary", path} + inputs, out, err) == 1 &&
                       err.str().find("cannot write") != std::string::npos;
            case Output::sheet:
                return run_classroom(QStringList{"--sheet", path} + inputs, out, err) == 1 &&
                       err.str().find("cannot write") != std::string::npos;
        }
        return false;
    }

    /// The copy of a change is refused, the old copy stays, and the child is told.
    bool refused_copy() {
        Recovery& recovery = stage().recovery();
        put(recovery.copy_path(), kOld);
        dialogs.asked.clear();
        program().modified();
        recovery.copy_now();
        recovery.wait_until_written();
        QCoreApplication::processEvents();
        const bool kept = bytes_of(recovery.copy_path()) == kOld;
        const bool told = dialogs.asked.size() == 1 &&
                          dialogs.asked.front().find(vocab::MSG("recoveryErr1")) != std::string::npos;
        if (!kept || !told)
            std::cerr << "kept " << kept << ", told " << ::testing::PrintToString(dialogs.asked);
        return kept && told;
    }

    /// The child's part: files may not grow past the limit, and the write must be refused.
    [[noreturn]] void in_the_child(const QString& path) {
        const auto limit = static_cast<rlim_t>(GetParam().limit);
        const rlimit size{limit, limit};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &size);
        const bool copy = GetParam().output == Output::recovery_copy;
        const bool ok = refused(path) && (copy || bytes_of(path) == kOld);
        std::_Exit(ok ? 0 : 1);
    }

    QString output_path() const {
        switch (GetParam().output) {
            case Output::png:
            case Output::sheet:
                return dir.filePath("out.png");
            case Output::svg:
                return dir.filePath("out.svg");
            case Output::csv:
                return dir.filePath("out.csv");
            default:
                return dir.filePath("out.plvx");
        }
    }
};

TEST_P(FullDisk, TheWriteIsRefusedAndTheOldBytesStay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString path = output_path();
    const bool copy = GetParam().output == Output::recovery_copy;
    if (copy) {
        // The copy is the project's text.
        ASSERT_GT(static_cast<long>(project::write_document(program::snapshot(program())).size()),
                  GetParam().limit);
    } else {
        // Without a limit the output is larger than the limit: the case means what it says.
        ASSERT_FALSE(refused(path));
        ASSERT_GT(bytes_of(path).size(), GetParam().limit);
        put(path, kOld);
    }
    EXPECT_EXIT(in_the_child(path), ::testing::ExitedWithCode(0), "");
    if (copy) return;  // the child's own copy, checked there
    EXPECT_EQ(bytes_of(path), kOld);
    // Nothing is left half written beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QFileInfo(path).fileName()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOutput, FullDisk,
    ::testing::Values(Case{Output::save, 1024}, Case{Output::save, 20480}, Case{Output::recovery_copy, 1024},
                      Case{Output::recovery_copy, 20480}, Case{Output::png, 1024}, Case{Output::png, 20480},
                      Case{Output::svg, 1024}, Case{Output::svg, 20480}, Case{Output::csv, 1024},
                      Case{Output::csv, 20480}, Case{Output::sheet, 1024}, Case{Output::sheet, 20480}),
    [](const ::testing::TestParamInfo<Case>& param) { return name_of(param.param); });

}  // namespace
