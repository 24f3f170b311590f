#pragma once

// A translation file compiled by Qt's lrelease, as the build compiles those in translations/.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

namespace plovix::testing {

/// Writes `ts` to `ts_path` and compiles it to `qm_path`.
inline void compile_translation(const QString& ts_path, const QByteArray& ts, const QString& qm_path) {
    QFile file(ts_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ts);
    file.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral(PLOVIX_LRELEASE),
                   {QStringLiteral("-silent"), ts_path, QStringLiteral("-qm"), qm_path});
    ASSERT_TRUE(lrelease.waitForFinished(30000));
    ASSERT_EQ(lrelease.exitCode(), 0);
}

}  // namespace plovix::testing
