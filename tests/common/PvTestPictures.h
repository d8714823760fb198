#pragma once

#include <QByteArray>
#include <QtGlobal>

// Hand-made picture files for the tests of untrusted pictures.
namespace PvTestPictures {

// A black-and-white PNG of the given size whose image data holds only the given number of rows,
// so that a file claiming a huge picture costs a few kilobytes.
QByteArray monoPng(quint32 width, quint32 height, quint32 rowsPresent);

} // namespace PvTestPictures
