// The slots of the style and geometry tool bars: they hand the chosen values to the view.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvAntialiasingComboBox.h"
#include "PvApplication.h"
#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvCharDialog.h"
#include "PvColorComboBox.h"
#include "PvComboBox.h"
#include "PvDocument.h"
#include "PvDoubleSpinBox.h"
#include "PvFontComboBox.h"
#include "PvFontSizeComboBox.h"
#include "PvLightnessComboBox.h"
#include "PvOriginComboBox.h"
#include "PvPenCapComboBox.h"
#include "PvPenJoinComboBox.h"
#include "PvPenStyleComboBox.h"
#include "PvPenWidthComboBox.h"
#include "PvToolBar.h"
#include "PvToolButton.h"
#include "PvTransparencyComboBox.h"
#include "PvViewEdit.h"

#include <QLineEdit>
#include <QMenu>
#include <QTextCharFormat>
#include <QToolButton>

// Style tool bar.

void PvMainWindow::styleTabChanged(int index)
{
    // The tab index is cast directly to the enum, so the tabs must stay in the order of
    // Pv::StyleState, with StyleFont as the last one.
    if (index < 0 || index > Pv::StyleFont)
        return;
    m_view->storeStyleState(Pv::StyleState(index));
    // A page the user picks by hand is the one the drawing tools come back to.
    if (!m_styleToolBar->updating())
        m_view->storeLastStyleState(Pv::StyleState(index));
    updateUi();
}

// Works as the other slots that edit a copy of the pen do: read the control, replace an unusable
// value, store the changed pen in the view, then call setCurPen. That call receives only the label
// of the change, so the pen must already be stored.
void PvMainWindow::setCurPenStyle()
{
    int value = m_penStyleBox->dataAt(m_penStyleBox->currentIndex());
    // A negative code or one beyond the last line type becomes a solid line, which keeps the cast
    // below within the enum.
    if (value < 0 || value > PvPen::DashDotDotLine)
        value = PvPen::SolidLine;
    PvPen pen = m_view->currentPen();
    pen.style = PvPen::PenStyle(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linientyp ändern"));
    updatePen();
}

void PvMainWindow::setCurPenWidth()
{
    // The width is held between 0 and 20: an entry of 35 becomes 20, and an entry of -1 becomes 0.
    double value = qMin(m_penWidthBox->currentRealData(), 20.0);
    if (!(value > 0.0))
        value = 0.0;
    PvPen pen = m_view->currentPen();
    pen.width = value;
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienstärke ändern"));
    updatePen();
}

// The colour has a setter of its own in the view, so no copy of the pen is needed here.
void PvMainWindow::setCurPenColor()
{
    m_view->setCurPenColor(m_penColorBox->color(m_penColorBox->currentIndex()));
    updatePen();
}

// The view has no separate setter in use for the background colour, so it takes the longer way
// through a pen copy.
void PvMainWindow::setCurPenBkColor()
{
    PvPen pen = m_view->currentPen();
    pen.bkColor = m_penBkColorBox->color(m_penBkColorBox->currentIndex());
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienhintergrundfarbe ändern"));
    updatePen();
}

void PvMainWindow::setCurPenTransparency()
{
    m_view->setCurPenTransparency(m_penTransparencyBox->dataAtOrOne(m_penTransparencyBox->currentIndex()));
    updatePen();
}

void PvMainWindow::setCurPenCap()
{
    int value = m_penCapBox->dataAt(m_penCapBox->currentIndex());
    // An unusable code falls back to round ends, just as an unusable join code falls back to round
    // joins in setCurPenJoin.
    if (value < 0 || value > PvPen::RoundCap)
        value = PvPen::RoundCap;
    PvPen pen = m_view->currentPen();
    pen.cap = PvPen::PenCapStyle(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienenden ändern"));
    updatePen();
}

void PvMainWindow::setCurPenJoin()
{
    int value = m_penJoinBox->dataAt(m_penJoinBox->currentIndex());
    if (value < 0 || value > PvPen::RoundJoin)
        value = PvPen::RoundJoin;
    PvPen pen = m_view->currentPen();
    pen.join = PvPen::PenJoinStyle(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienverbindung ändern"));
    updatePen();
}

void PvMainWindow::setCurPenAntialiasing()
{
    int value = m_penAntialiasingBox->dataAt(m_penAntialiasingBox->currentIndex());
    // Here the fallback is AlwaysSmooth, so an unusable entry leaves the line smoothed.
    if (value < 0 || value > PvPen::NeverSmooth)
        value = PvPen::AlwaysSmooth;
    PvPen pen = m_view->currentPen();
    pen.antialiasing = PvPen::PenAntialiasing(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienkantenglättung ändern"));
    updatePen();
}

void PvMainWindow::setCurBrushStyle()
{
    m_view->setCurBrushStyle(PvBrush::BrushStyle(m_brushStyleBox->dataAt(m_brushStyleBox->currentIndex())));
    updateBrush();
}

void PvMainWindow::setCurBrushColor()
{
    m_view->setCurBrushColor(m_brushColorBox->color(m_brushColorBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushPatternColor()
{
    m_view->setCurBrushPatternColor(m_brushPatternColorBox->color(m_brushPatternColorBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushPatternBkColor()
{
    m_view->setCurBrushPatternBkColor(m_brushPatternBkColorBox->color(m_brushPatternBkColorBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientColors()
{
    // Entry 0 of the box passes true and every other entry passes false, so the box's first entry
    // must keep its place.
    m_view->setCurBrushGradientColors(m_brushGradientColorsBox->currentIndex() == 0);
    updateBrush();
}

void PvMainWindow::setCurBrushGradientColor1()
{
    m_view->setCurBrushGradientColor1(m_brushGradientColor1Box->color(m_brushGradientColor1Box->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientColor2()
{
    m_view->setCurBrushGradientColor2(m_brushGradientColor2Box->color(m_brushGradientColor2Box->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientLightness()
{
    // One number fills all three channels and so gives a grey: 200 becomes (200, 200, 200) with a
    // fixed alpha of 128.
    const int v = m_brushGradientLightnessBox->dataAtOrOne(m_brushGradientLightnessBox->currentIndex());
    m_view->setCurBrushGradientLightness(QColor(v, v, v, 128));
    updateBrush();
}

void PvMainWindow::setCurBrushTransparency()
{
    m_view->setCurBrushTransparency(m_brushTransparencyBox->dataAtOrOne(m_brushTransparencyBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushPattern()
{
    int value = m_brushPatternBox->dataAt(m_brushPatternBox->currentIndex());
    // The check comes before the cast, so the brush receives only pattern codes up to
    // Dense1Pattern; anything else becomes BDiagPattern.
    if (value < 0 || value > PvBrush::Dense1Pattern)
        value = PvBrush::BDiagPattern;
    PvBrush brush = m_view->currentBrush();
    brush.pattern = PvBrush::PatternStyle(value);
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Schraffurtyp ändern"));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientDirection()
{
    PvBrush brush = m_view->currentBrush();
    // The brush itself interprets the direction code; the box must therefore supply codes that
    // setGradientDirection understands.
    brush.setGradientDirection(m_brushGradientDirectionBox->dataAt(m_brushGradientDirectionBox->currentIndex()));
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Farbverlaufrichtung ändern"));
    updateBrush();
}

void PvMainWindow::setCurBrushGradient()
{
    PvBrush brush = m_view->currentBrush();
    // The gradient is likewise passed as a code for the brush to take apart, not assigned to a
    // single field.
    brush.setFillCode(m_brushGradientBox->dataAt(m_brushGradientBox->currentIndex()));
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Farbverlauftyp ändern"));
    updateBrush();
}

void PvMainWindow::setCurBrushTexture()
{
    int value = m_brushTextureBox->dataAt(m_brushTextureBox->currentIndex());
    // Codes outside the texture range are replaced by texture 22, the same substitute that
    // applyBrushControls uses.
    if (value < 0 || value > PvBrush::LastTexture)
        value = 22;
    PvBrush brush = m_view->currentBrush();
    brush.texture = PvBrush::TextureStyle(value);
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Texturtyp ändern"));
    updateBrush();
}

void PvMainWindow::setCurFontFamily(QString family)
{
    // The second argument is true when the family was not typed in, which lets the view tell a
    // choice from the list from keyboard input.
    m_view->setCurFontFamily(family, !m_fontFamilyBox->keyboardInput());
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontPixelSize(float pixelSize)
{
    // As with the family, the flag tells the view whether the size came from somewhere other than
    // the keyboard.
    m_view->setCurFontPixelSize(pixelSize, !m_fontSizeBox->keyboardInput());
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontForeground(QColor foreground)
{
    m_view->setCurFontForeground(foreground);
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontBackground(QColor background)
{
    m_view->setCurFontBackground(background);
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontBold(bool bold)
{
    // The action's data holds the state as 0 or 1, and applyFontControls reads that data, not the
    // checked state. Leaving it out would let the next read bring back the old value. Italic,
    // underline, narrow and fixed size work alike.
    m_fontBold->setData(int(bold));
    m_view->setCurFontBold(char(bold));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontItalic(bool italic)
{
    m_fontItalic->setData(int(italic));
    m_view->setCurFontItalic(char(italic));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontUnderline(bool underline)
{
    m_fontUnderline->setData(int(underline));
    m_view->setCurFontUnderline(char(underline));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontNarrow(bool narrow)
{
    // A stored 1 is later turned into a stretch of 75 by applyFontControls, and a stored 0 into
    // 100.
    m_fontNarrow->setData(int(narrow));
    m_view->setCurFontNarrow(char(narrow));
    updateStyleToolBarEnabled();
}

// The alignment slots work in two steps: first the action group and its tool button are brought up
// to date, then the view receives the matching Qt alignment flag.
void PvMainWindow::setCurFontLeft()
{
    setCurFontHAlign(m_fontLeft);
    m_view->setCurFontHAlign(Qt::AlignLeft);
}

void PvMainWindow::setCurFontHCenter()
{
    setCurFontHAlign(m_fontHCenter);
    m_view->setCurFontHAlign(Qt::AlignHCenter);
}

void PvMainWindow::setCurFontRight()
{
    setCurFontHAlign(m_fontRight);
    m_view->setCurFontHAlign(Qt::AlignRight);
}

void PvMainWindow::setCurFontJustify()
{
    setCurFontHAlign(m_fontJustify);
    m_view->setCurFontHAlign(Qt::AlignJustify);
}

void PvMainWindow::setCurFontTop()
{
    setCurFontVAlign(m_fontTop);
    m_view->setCurFontVAlign(Qt::AlignTop);
}

// The centred action is also the one the button shows when no vertical alignment is chosen.
void PvMainWindow::setCurFontVCenter()
{
    setCurFontVAlign(m_fontVCenter);
    m_view->setCurFontVAlign(Qt::AlignVCenter);
}

void PvMainWindow::setCurFontBottom()
{
    setCurFontVAlign(m_fontBottom);
    m_view->setCurFontVAlign(Qt::AlignBottom);
}

void PvMainWindow::setCurFontNormalScript()
{
    setCurFontScript(m_fontNormalScript);
    m_view->setCurFontVerticalAlign(QTextCharFormat::AlignNormal);
}

// Applies a script position by making a font in which nothing else is defined the view's current
// font for the length of the setCurFont call, and then putting the full font back.
void PvMainWindow::applyScriptOnly(PvAction *action, int verticalAlign, const QString &text)
{
    // Only the script position changes: every other field of a mixed selection stays as it is.
    setCurFontScript(action);
    const PvFont kept = m_view->currentFont();
    PvFont change = kept;
    // Everything is cleared first and the position set afterwards; in the reverse order the
    // position would be cleared too.
    change.setUndefined();
    change.verticalAlign = verticalAlign;
    m_view->setCurrentFont(change);
    m_view->setCurFont(text, false, true);
    // The font put back carries the new position, because restoring the kept font unchanged would
    // return the current font to its former script position.
    PvFont restored = kept;
    restored.verticalAlign = verticalAlign;
    m_view->setCurrentFont(restored);
}

void PvMainWindow::setCurFontSuperScript()
{
    applyScriptOnly(m_fontSuperScript, QTextCharFormat::AlignSuperScript, tr("Text hochstellen"));
}

void PvMainWindow::setCurFontSubScript()
{
    applyScriptOnly(m_fontSubScript, QTextCharFormat::AlignSubScript, tr("Text tiefstellen"));
}

void PvMainWindow::setCurFixedSize(bool fixedSize)
{
    m_fontFixedSize->setData(int(fixedSize));
    if (!fixedSize)
        m_fontLeft->setChecked(true);
    m_view->setCurFontFixedSize(char(fixedSize));
}

// Shows one choice of an exclusive group on its actions and its drop-down button. A null choice
// stands for no common value: no action is checked, and the button takes its icon and texts from
// the fallback.
void PvMainWindow::showChoice(const QList<PvAction *> &group, PvAction *chosen, PvAction *fallback,
                              QToolButton *button)
{
    for (PvAction *action : group) {
        // Data is 1 for the chosen action, 0 for the others and -1 throughout when there is no
        // choice. Choosing m_fontRight among the four horizontal actions gives 0, 0, 1, 0 in list
        // order.
        action->setData(chosen ? int(action == chosen) : -1);
        action->setChecked(action == chosen);
    }
    PvAction *shown = chosen ? chosen : fallback;
    button->setIcon(shown->icon());
    button->setText(shown->iconText());
    button->setToolTip(shown->toolTip());
    button->setStatusTip(shown->normalStatusTip());
    updateStyleToolBarEnabled();
}

// A null action, or one that is not a PvAction, makes the cast yield null, so the group is shown
// without a choice and the button falls back to left.
void PvMainWindow::setCurFontHAlign(QAction *action)
{
    showChoice({m_fontLeft, m_fontHCenter, m_fontRight, m_fontJustify}, qobject_cast<PvAction *>(action), m_fontLeft,
               m_hAlignButton);
}

void PvMainWindow::setCurFontVAlign(QAction *action)
{
    showChoice({m_fontTop, m_fontVCenter, m_fontBottom}, qobject_cast<PvAction *>(action), m_fontVCenter,
               m_vAlignButton);
}

void PvMainWindow::setCurFontScript(QAction *action)
{
    showChoice({m_fontNormalScript, m_fontSuperScript, m_fontSubScript}, qobject_cast<PvAction *>(action),
               m_fontNormalScript, m_scriptButton);
}

// Keeps the button pressed around the call that shows the menu. The corner is converted to screen
// coordinates, since the button's rectangle is relative to the button.
void PvMainWindow::showButtonMenu(QToolButton *button, QMenu *menu)
{
    button->setDown(true);
    showContextMenu(*menu, button->mapToGlobal(button->rect().bottomLeft()));
    button->setDown(false);
}

void PvMainWindow::textHAlign()
{
    showButtonMenu(m_hAlignButton, m_hAlignMenu);
}

void PvMainWindow::textVAlign()
{
    showButtonMenu(m_vAlignButton, m_vAlignMenu);
}

void PvMainWindow::textScript()
{
    showButtonMenu(m_scriptButton, m_scriptMenu);
}

PvCharDialog *PvMainWindow::charDialog()
{
    // The dialog is created on first use and then reused, with the window as its parent. The
    // connection is made in the same branch, because connecting on each call would insert a
    // character several times.
    if (!m_charDialog) {
        m_charDialog = new PvCharDialog(this);
        connect(m_charDialog, &PvCharDialog::insertChar, m_view, &PvViewEdit::insertChar);
    }
    return m_charDialog;
}

void PvMainWindow::updateStyleToolBarEnabled()
{
    PvDocument *document = m_view->document();
    m_styleToolBar->setEnabled(document && document->isEditable());
    // A floating tool bar is not sized by the window's layout, so it is fitted to its contents
    // here.
    if (m_styleToolBar->isFloating())
        m_styleToolBar->adjustSize();
}

// Geometry tool bar.

void PvMainWindow::switchToolForGeometry(int state)
{
    const Pv::ToolState tool = m_view->tool();
    if (state == Pv::GeometryNodes) {
        // The nodes page replaces only the transform tool, so a drawing tool stays active. In a
        // document that cannot be edited the transform tool is kept, as the node tool is for
        // editing.
        if (tool == Pv::ToolTransform) {
            PvDocument *document = m_view->document();
            m_view->setTool(document && document->isEditable() ? Pv::ToolNode : Pv::ToolTransform);
        }
    } else if (tool == Pv::ToolNode || tool == Pv::ToolEdit) {
        // The other pages work on whole objects, so the node and edit tools give way to the
        // transform tool.
        m_view->setTool(Pv::ToolTransform);
    }
}

void PvMainWindow::geometryTabChanged(int index)
{
    if (index < 0 || index > Pv::GeometryNodes)
        return;
    m_view->storeGeometryState(Pv::GeometryState(index));
    // The tool is switched before updateUi, so the controls are refreshed with the new tool
    // already in place.
    switchToolForGeometry(index);
    updateUi();
    if (m_geometryToolBar->isFloating())
        m_geometryToolBar->adjustSize();
}

// Lets the view ask for a geometry page. The lock stops only such requests; a tab the user picks
// goes through geometryTabChanged, which does not look at the lock.
void PvMainWindow::geometryChanged(Pv::GeometryState state)
{
    if (m_geometryLock->isChecked())
        return;
    m_view->storeGeometryState(state);
    // Only dragging the origin or a node asks for another tool.
    if (state == Pv::GeometryOrigin || state == Pv::GeometryNodes)
        switchToolForGeometry(state);
    updateUi();
}

void PvMainWindow::toggleGeometryLocked()
{
    m_geometryLock->toggle();
}

// Looks a field up by name. An unknown name reads as 0.0 without any message, so the names in the
// slots below must match the keys of m_geometryFields exactly.
double PvMainWindow::fieldValue(const char *name) const
{
    PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name));
    return field ? field->value() : 0.0;
}

void PvMainWindow::sizeSetXPos() { m_view->sizeSetXPos(fieldValue("sizeX")); }

void PvMainWindow::sizeSetYPos() { m_view->sizeSetYPos(fieldValue("sizeY")); }

void PvMainWindow::sizeSetWidth() { m_view->sizeSetWidth(fieldValue("sizeWidth")); }

void PvMainWindow::sizeSetHeight() { m_view->sizeSetHeight(fieldValue("sizeHeight")); }

// Growing and shrinking read the same factor field; the direction lies in which view method is
// called.
void PvMainWindow::sizeUp() { m_view->sizeUp(fieldValue("sizeFactor")); }

void PvMainWindow::sizeDown() { m_view->sizeDown(fieldValue("sizeFactor")); }

void PvMainWindow::angleSet() { m_view->angleSet(fieldValue("angle")); }

// The view's left turn negates the step itself.
void PvMainWindow::angleRotateLeft() { m_view->angleRotateLeft(fieldValue("rotateStep")); }

// Takes the step from the same field as the left turn and passes it on with its sign unchanged.
void PvMainWindow::angleRotateRight() { m_view->angleRotateRight(fieldValue("rotateStep")); }

void PvMainWindow::nodeSetXPos() { m_view->nodeSetXPos(fieldValue("nodeX")); }

void PvMainWindow::nodeSetYPos() { m_view->nodeSetYPos(fieldValue("nodeY")); }

// The delta slots have fields of their own, separate from those for the absolute node position.
void PvMainWindow::nodeSetDeltaX() { m_view->nodeSetDeltaX(fieldValue("nodeDeltaX")); }

void PvMainWindow::nodeSetDeltaY() { m_view->nodeSetDeltaY(fieldValue("nodeDeltaY")); }

void PvMainWindow::rectSetWidth() { m_view->rectSetWidth(fieldValue("rectWidth")); }

void PvMainWindow::rectSetHeight() { m_view->rectSetHeight(fieldValue("rectHeight")); }

void PvMainWindow::roundRectSetRadius() { m_view->roundRectSetRadius(fieldValue("roundRectRadius")); }

void PvMainWindow::ellipseSetStartAngle() { m_view->ellipseSetStartAngle(fieldValue("ellipseStartAngle")); }

void PvMainWindow::ellipseSetStopAngle() { m_view->ellipseSetStopAngle(fieldValue("ellipseStopAngle")); }

void PvMainWindow::transformSet()
{
    switchToolForGeometry(Pv::GeometryTransform);
    // QTransform takes m11, m12, m21, m22, which is why shearY comes before shearX. With scaleX 2,
    // shearY 0, shearX 0.5 and scaleY 1, the point (10, 4) becomes (2*10 + 0.5*4, 4) = (22, 4).
    // The last two zeros mean no translation.
    m_view->transformSet(QTransform(fieldValue("scaleX"), fieldValue("shearY"), fieldValue("shearX"),
                                    fieldValue("scaleY"), 0.0, 0.0));
}

void PvMainWindow::originSetPos()
{
    switchToolForGeometry(Pv::GeometryOrigin);
    m_view->setOriginPos(fieldValue("originX"), fieldValue("originY"));
    // Once a position is entered, the box is set to the origin state the selection now reports;
    // without a scene, an editable view or a selection it goes to the entry for 0.
    if (m_view->scene() && m_view->isEditable() && m_view->hasSelection())
        m_originBox->setCurrentData(m_view->selectionOriginState());
    else
        m_originBox->setCurrentData(0);
}

void PvMainWindow::originSetState()
{
    switchToolForGeometry(Pv::GeometryOrigin);
    m_view->setOriginState(Pv::OriginState(m_originBox->dataAt(m_originBox->currentIndex())));
}

// The controls' values as the view's current style, for the page the view shows; used when the
// document or its view settings change.

void PvMainWindow::applyPenControls()
{
    // Does nothing until the application has started, or while another style page is current, so
    // controls that are not in use cannot overwrite the pen.
    if (!PvApplication::started || m_view->styleState() != Pv::StylePen)
        return;
    PvPen pen = m_view->currentPen();
    int style = m_penStyleBox->dataAtOr(m_penStyleBox->currentIndex(), 0);
    if (style > PvPen::DashDotDotLine)
        style = PvPen::SolidLine;
    pen.style = PvPen::PenStyle(style);
    const double width = m_penWidthBox->currentRealData();
    // Applies the same limits as setCurPenWidth: nothing below 0 and nothing above 20.
    pen.width = width > 0.0 ? qMin(width, 20.0) : 0.0;
    const int alpha = m_penTransparencyBox->dataAtOrOne(m_penTransparencyBox->currentIndex());
    QColor color = m_penColorBox->color(m_penColorBox->currentIndex());
    // The comparison has to come before setAlpha, which changes the colour. If no colour is
    // chosen, the pen keeps its former colour together with its former alpha.
    if (color != Pv::noColor) {
        color.setAlpha(alpha);
        pen.color = color;
    }
    QColor background = m_penBkColorBox->color(m_penBkColorBox->currentIndex());
    background.setAlpha(alpha);
    pen.bkColor = background;
    pen.cap = PvPen::PenCapStyle(qMin(m_penCapBox->dataAt(m_penCapBox->currentIndex()), int(PvPen::RoundCap)));
    pen.join = PvPen::PenJoinStyle(qMin(m_penJoinBox->dataAt(m_penJoinBox->currentIndex()), int(PvPen::RoundJoin)));
    int smoothing = m_penAntialiasingBox->dataAt(m_penAntialiasingBox->currentIndex());
    if (smoothing > 3)
        smoothing = PvPen::AlwaysSmooth;
    pen.antialiasing = PvPen::PenAntialiasing(smoothing);
    // Only the current pen is stored; unlike the slots above, this does not call setCurPen with a
    // change label.
    m_view->setCurrentPen(pen);
}

void PvMainWindow::applyBrushControls()
{
    if (!PvApplication::started || m_view->styleState() != Pv::StyleBrush)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StyleBrush);
    PvBrush brush = m_view->currentBrush();
    int style = m_brushStyleBox->dataAtOr(m_brushStyleBox->currentIndex(), 0);
    if (style > PvBrush::TextureFill)
        style = PvBrush::SolidFill;
    brush.style = PvBrush::BrushStyle(style);
    int pattern = m_brushPatternBox->dataAt(m_brushPatternBox->currentIndex());
    if (pattern > 14)
        pattern = 4;
    brush.pattern = PvBrush::PatternStyle(pattern);
    brush.setFillCode(m_brushGradientBox->dataAt(m_brushGradientBox->currentIndex()));
    int texture = m_brushTextureBox->dataAt(m_brushTextureBox->currentIndex());
    if (texture > PvBrush::LastTexture)
        texture = 22;
    brush.texture = PvBrush::TextureStyle(texture);

    QColor first = Qt::white;
    // The three boxes belong to different fill styles, so the first visible one in this order
    // supplies the main colour; if none is visible, it stays white.
    for (PvColorComboBox *box : {m_brushColorBox, m_brushPatternColorBox, m_brushGradientColor1Box}) {
        if (page->isWidgetVisible(box)) {
            first = box->color(box->currentIndex());
            break;
        }
    }
    // The second colour is chosen by visibility too: pattern background first, then the second
    // gradient colour, then the lightness. It starts as noColor for fills that show none of these
    // boxes.
    QColor second = Pv::noColor;
    if (page->isWidgetVisible(m_brushPatternBkColorBox))
        second = m_brushPatternBkColorBox->color(m_brushPatternBkColorBox->currentIndex());
    else if (page->isWidgetVisible(m_brushGradientColor2Box))
        second = m_brushGradientColor2Box->color(m_brushGradientColor2Box->currentIndex());
    else if (page->isWidgetVisible(m_brushGradientLightnessBox))
        second = m_brushGradientLightnessBox->color();
    // One transparency value serves both colours.
    const int alpha = m_brushTransparencyBox->dataAtOrOne(m_brushTransparencyBox->currentIndex());
    first.setAlpha(alpha);
    second.setAlpha(alpha);
    if (first != Pv::noColor)
        brush.color = first;
    brush.bkColor = second;
    m_view->setCurrentBrush(brush);
}

void PvMainWindow::applyFontControls()
{
    if (!PvApplication::started || m_view->styleState() != Pv::StyleFont)
        return;
    PvFont font = m_view->currentFont();
    font.family = m_fontFamilyBox->currentItemText();
    bool ok = false;
    const int points = m_fontSizeBox->lineEdit() ? m_fontSizeBox->lineEdit()->text().toInt(&ok, 10) : 0;
    // Converts points to pixels at 96 pixels and 72 points per inch: 12 points become 12 * 96 / 72
    // = 16 pixels. Text that is not a whole number, such as "12.5", counts as 0.
    font.pixelSize = float((ok ? points : 0) * 96.0 / 72.0);
    font.foreground = m_fontColorBox->color(m_fontColorBox->currentIndex());
    font.background = m_fontBackgroundBox->color(m_fontBackgroundBox->currentIndex());
    // The flags come from the actions' data, which the font slots keep up to date, and not from
    // their checked state.
    font.bold = quint8(m_fontBold->data().toInt());
    font.italic = quint8(m_fontItalic->data().toInt());
    font.underline = quint8(m_fontUnderline->data().toInt());
    font.fixedSize = quint8(m_fontFixedSize->data().toInt());
    const int narrow = m_fontNarrow->data().toInt();
    // Any positive value other than 100 means narrow: 1 gives 75, while 0, -1 and 100 give the
    // normal 100.
    font.stretch = narrow > 0 && narrow != 100 ? 75 : 100;
    // Returns the value paired with the first action whose data is exactly 1. A group that
    // showChoice marked with -1 throughout has no such action and yields the value given for none.
    const auto first = [](std::initializer_list<std::pair<PvAction *, int>> choices, int none) {
        for (const auto &choice : choices) {
            if (choice.first->data().toInt() == 1)
                return choice.second;
        }
        return none;
    };
    font.hAlign = first({{m_fontLeft, Qt::AlignLeft}, {m_fontRight, Qt::AlignRight},
                         {m_fontHCenter, Qt::AlignHCenter}, {m_fontJustify, Qt::AlignJustify}}, 0);
    font.vAlign = first({{m_fontTop, Qt::AlignTop}, {m_fontVCenter, Qt::AlignVCenter}, {m_fontBottom, Qt::AlignBottom}},
                        0);
    // No choice is reported as -1 here and not as 0, because 0 is the value of AlignNormal.
    font.verticalAlign = first({{m_fontNormalScript, QTextCharFormat::AlignNormal},
                                {m_fontSuperScript, QTextCharFormat::AlignSuperScript},
                                {m_fontSubScript, QTextCharFormat::AlignSubScript}}, -1);
    m_view->setCurrentFont(font);
}

// Refreshes the view's current style, then stores the wanted style page; updateUi comes last so
// that it works with both.
void PvMainWindow::updateStyle(Pv::StyleState state)
{
    m_view->updateCurrentStyle(true);
    m_view->storeStyleState(state);
    updateUi();
}
