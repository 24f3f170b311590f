#pragma once

// A school's policy in a system configuration folder of the test's own, for as long as it
// lives, and standard error caught while a CapturedErrors lives.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>
#include <sstream>

namespace plovix::testing {

class SchoolPolicy {
public:
    SchoolPolicy() {
        qputenv("XDG_CONFIG_DIRS", m_system.path().toUtf8());
        QDir(m_system.path()).mkpath("Plovix");
    }
    ~SchoolPolicy() { restore(); }
    SchoolPolicy(const SchoolPolicy&) = delete;
    SchoolPolicy& operator=(const SchoolPolicy&) = delete;

    /// Where the policy file is.
    QString path() const { return m_system.filePath("Plovix/Plovix.conf"); }
    /// The policy file's text from now on.
    void write(const QByteArray& ini) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    /// The system's configuration folders as they were (again): no policy of the test's.
    void restore() { qputenv("XDG_CONFIG_DIRS", m_old_dirs); }

private:
    QTemporaryDir m_system;
    QByteArray m_old_dirs = qgetenv("XDG_CONFIG_DIRS");
};

struct CapturedErrors {
    std::ostringstream text;
    std::streambuf* old = std::cerr.rdbuf(text.rdbuf());
    ~CapturedErrors() { std::cerr.rdbuf(old); }
};

}  // namespace plovix::testing
