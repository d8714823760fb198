#pragma once

#include "AbstractConfig.h"

#include <QPixmap>
#include <QString>

// What the About window shows: three rich texts, a picture and whether each of them is shown.
// A program's subclass fills them in init(); without it the window shows placeholders.
class Abstract_about_config : public AbstractConfig
{
    Q_OBJECT
public:
    Abstract_about_config();

    QString application_text() { return get(m_applicationText); }
    QString copyright_text() { return get(m_copyrightText); }
    QString disclaimer_text() { return get(m_disclaimerText); }
    QPixmap pixmap() { return get(m_pixmap); }
    bool show_application_text() { return get(m_showApplicationText); }
    bool show_copyright_text() { return get(m_showCopyrightText); }
    bool show_disclaimer_text() { return get(m_showDisclaimerText); }
    bool show_pixmap() { return get(m_showPixmap); }

protected:
    QString m_applicationText;
    QString m_copyrightText;
    QString m_disclaimerText;
    QPixmap m_pixmap;
    bool m_showApplicationText = true;
    bool m_showCopyrightText = true;
    bool m_showDisclaimerText = true;
    bool m_showPixmap = true;
};
