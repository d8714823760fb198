#include "PvApplication.h"

QString PvApplication::s_copyrightYear = QStringLiteral("2022");

QString PvApplication::copyrightYear()
{
    return s_copyrightYear;
}
