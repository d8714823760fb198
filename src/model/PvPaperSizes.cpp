/*
 * Looks up paper dimensions by code, with a range check in front of the table.
 */
#include "PvPaperSizes.h"

namespace {

// A row's position is its code, so rows must not be moved or removed: code 9 yields 148 x 210.
const double table[PvPaperSizes::Count][2] = {
    {210, 297},     {176, 250},     {215.9, 279.4}, {215.9, 355.6}, {190.5, 254}, {841, 1189},
    {594, 841},     {420, 594},     {297, 420},     {148, 210},     {105, 148},   {74, 105},
    {52, 74},       {37, 52},       {1000, 1414},   {707, 1000},    {31, 44},     {500, 707},
    {353, 500},     {250, 353},     {125, 176},     {88, 125},      {62, 88},     {33, 62},
    {163, 229},     {105, 241},     {110, 220},     {210, 330},     {431.8, 279.4}, {279.4, 431.8},
    {0, 0},
};

} // namespace

bool PvPaperSizes::isValidCode(int code)
{
    return code >= 0 && code < Count;
}

QSizeF PvPaperSizes::size(int code)
{
    if (!isValidCode(code))
        return QSizeF();
    return QSizeF(table[code][0], table[code][1]);
}
