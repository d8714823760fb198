#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace PvTest {

// A settings store of its own in a new temporary folder, for every store opened while it lives
// (the user scope, native and INI format): what a fresh configuration folder gives a new user.
class TemporarySettings
{
public:
    TemporarySettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace PvTest
