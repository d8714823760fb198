#pragma once

#include <QString>

// The application object. For now only the year of the program's notices, which the page
// header and footer show as their copyright field; the object itself comes with the shell.
class PvApplication
{
public:
    // A copy of the year text of the notices.
    static QString copyrightYear();

private:
    static QString s_copyrightYear;
};
