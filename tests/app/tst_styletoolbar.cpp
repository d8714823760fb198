/*
 * Starts a main window for each test, sets controls on the line, fill and font pages of its style
 * tool bar, and checks what reaches the view's current pen, brush and font, the selected items and
 * the undo stack. Values travel by two routes: slots invoked by name change the selection, while
 * applyViewSettings() and setDocument() carry the state of the controls into the view. Controls
 * are looked up by their German tool tips and action texts, so a changed text breaks the lookup
 * before it breaks a check. Several tests append a row of their own to a box, which is harmless
 * because the window is closed after each test.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvApplication.h"
#include "PvComboBox.h"
#include "PvDocument.h"
#include "PvFontSizeComboBox.h"
#include "PvItemText.h"
#include "PvUndoManager.h"
#include "PvIcons.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvColorComboBox.h"
#include "PvResources.h"
#include "PvStartedMainWindow.h"
#include "PvToolBar.h"
#include "PvToolButton.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QUndoStack>
#include <QTabWidget>

class TestStyleToolBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagesAndBoxes();
    void fontPageLayout();
    void englishBoldAndItalicIcons();
    void handPickedPageIsTheUsersChoice();
    void alignmentChoiceShowsOnItsButton();
    void fixedSizeOffChecksLeft();
    void penAndFillChoicesReachTheSelection();
    void typedFontSizeIsOneStep_data();
    void typedFontSizeIsOneStep();
    void outOfRangeChoicesAreClamped_data();
    void outOfRangeChoicesAreClamped();
    void superscriptChangesOnlyTheScript();
    void mixedAlignmentShowsLeftWithNothingChosen();
    void lineControlsReachANewDocument_data();
    void lineControlsReachANewDocument();
    void applyingFollowsTheStyleState_data();
    void applyingFollowsTheStyleState();
    void fontControlsApplied_data();
    void fontControlsApplied();

private:
    PvAction *fontAction(const QString &text) const;
    // Page 0 is the line page, 1 the fill page and 2 the font page. An index without a page gives
    // null, which box() would dereference, so callers keep to these three.
    PvToolBar *page(int index) const
    {
        return qobject_cast<PvToolBar *>(m_window->styleToolBar()->tabWidget()->widget(index));
    }
    // T narrows the search by class as well as by tool tip; QWidget accepts a control of any kind.
    // Only direct children of the page are looked at, so widgets nested inside a control cannot
    // match. The first match wins, and null means that no such control exists.
    template<typename T>
    T *box(int pageIndex, const QString &toolTip) const
    {
        for (T *candidate : page(pageIndex)->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (candidate->toolTip() == toolTip)
                return candidate;
        }
        return nullptr;
    }

    PvMainWindow *m_window = nullptr;
};

void TestStyleToolBar::initTestCase()
{
    // Runs once, before init() builds the first window. The language has to be set by then,
    // because the window picks its bold and italic pictures while it is being constructed.
    Pv::showSplash = false;
    Pv::registerResources();
    Pv::language = QStringLiteral("de");
}

void TestStyleToolBar::init()
{
    // A failed check in init() makes QTest skip the test function, so the tests use m_window
    // without asking for null.
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestStyleToolBar::cleanup()
{
    PvTest::closeMainWindow(m_window);
}

PvAction *TestStyleToolBar::fontAction(const QString &text) const
{
    for (PvAction *action : m_window->findChildren<PvAction *>()) {
        // Text alone is not taken as enough: an action with the same text but an object name is
        // passed over. Null comes back if nothing fits, and most callers use the result unchecked,
        // so a renamed action ends the test in a crash.
        if (action->text() == text && action->objectName().isEmpty())
            return action;
    }
    return nullptr;
}

void TestStyleToolBar::pagesAndBoxes()
{
    QTabWidget *tabs = m_window->styleToolBar()->tabWidget();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Linie"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Fläche"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Schrift"));
    QCOMPARE(tabs->minimumWidth(), 400);

    const QList<PvComboBox *> penBoxes = page(0)->findChildren<PvComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(penBoxes.size(), 8);
    const QList<PvComboBox *> fillBoxes = page(1)->findChildren<PvComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(fillBoxes.size(), 13);
    // "Keine" leads the fill types exactly once.
    auto *fillType = box<PvComboBox>(1, QStringLiteral("Flächentyp"));
    QVERIFY(fillType);
    // The code stored with a row is not its index: here row 0 carries 1, and further down the
    // direction in row 5 carries 6. Anything that reads a choice has to go through itemData().
    QCOMPARE(fillType->itemData(0).toInt(), 1);
    int none = 0;
    // The comparison counts as 0 or 1, so the sum is the number of rows that carry code 1.
    for (int i = 0; i < fillType->count(); ++i)
        none += fillType->itemData(i).toInt() == 1;
    QCOMPARE(none, 1);
    auto *directions = box<PvComboBox>(1, QStringLiteral("Farbverlaufrichtung"));
    QCOMPARE(directions->count(), 6);
    QCOMPARE(directions->itemText(5), QStringLiteral("Konisch"));
    QCOMPARE(directions->itemData(5).toInt(), 6);
    QCOMPARE(box<PvComboBox>(1, QStringLiteral("Anzahl Farben"))->itemText(1), QStringLiteral("Zwei Farben"));
}

// Writes the page down as a list of words, one for each action in order, and compares it with the
// expected list as a whole. Moving, adding or dropping a control or a spacer therefore shows up
// here. The positions matter elsewhere too: alignmentChoiceShowsOnItsButton() takes its button
// from index 19, the first "button" after "Fixiert".
void TestStyleToolBar::fontPageLayout()
{
    PvToolBar *font = page(2);
    QStringList order;
    for (QAction *action : font->actions()) {
        QWidget *widget = font->widgetForAction(action);
        if (action->isSeparator())
            order << QStringLiteral("|");
        else if (auto *label = qobject_cast<QLabel *>(widget))
            order << (label->width() <= 4 ? QStringLiteral("_") : QStringLiteral("label"));
        else if (qobject_cast<PvToolButton *>(widget))
            order << QStringLiteral("button");
        else if (qobject_cast<QComboBox *>(widget))
            order << widget->toolTip();
        else
            order << action->text();
    }
    // The background box follows the colour box with no spacer between them.
    const QStringList expected = {
        "_", "Schriftart", "_", "Schriftgrad", "_", "Schriftfarbe", "Schrifthintergrundfarbe", "_", "|", "_", "Fett",
        "Kursiv", "Unterstrichen", "Gestaucht", "button", "_", "|", "_", "Fixiert", "button", "button", "_", "|", "_",
        "Zeichentabelle..."};
    QCOMPARE(order, expected);
    QCOMPARE(fontAction(QStringLiteral("Gestaucht"))->toolTip(), QStringLiteral(" Gestaucht "));
    QCOMPARE(fontAction(QStringLiteral("Unterstrichen"))->iconText(), QStringLiteral("Unters."));
}

void TestStyleToolBar::englishBoldAndItalicIcons()
{
    // QIcon has no comparison of its own, so both icons are rendered at 16 x 16 and compared pixel
    // by pixel.
    const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    QCOMPARE(picture(fontAction(QStringLiteral("Fett"))->icon()), picture(Pv::icon(QStringLiteral("textBold"))));
    // The pictures are chosen during construction, so the running window cannot show the English
    // ones and a new one is needed. It goes into m_window again, where cleanup() finds it.
    delete m_window;
    const QString language = Pv::language;
    Pv::language = QStringLiteral("en");
    m_window = new PvMainWindow;
    // Restored before the first check, because a failing QCOMPARE returns at once and would leave
    // the later tests in English. The new window keeps its English pictures all the same.
    Pv::language = language;
    QCOMPARE(picture(fontAction(QStringLiteral("Fett"))->icon()), picture(Pv::icon(QStringLiteral("textBold_en"))));
    QCOMPARE(picture(fontAction(QStringLiteral("Kursiv"))->icon()),
             picture(Pv::icon(QStringLiteral("textItalic_en"))));
    // Without a difference between the two pictures the comparisons above would pass for either
    // language.
    QVERIFY(picture(Pv::icon(QStringLiteral("textBold"))) != picture(Pv::icon(QStringLiteral("textBold_en"))));
}

void TestStyleToolBar::handPickedPageIsTheUsersChoice()
{
    PvViewEdit *view = m_window->view();
    QTabWidget *tabs = m_window->styleToolBar()->tabWidget();
    // Turning the tab counts as the user's pick and sets both states. storeStyleState() further
    // down sets only the current one, and updateUi() then turns the tab to match. The StyleState
    // values double as page indexes.
    tabs->setCurrentIndex(Pv::StyleBrush);
    QCOMPARE(view->styleState(), Pv::StyleBrush);
    QCOMPARE(view->lastStyleState(), Pv::StyleBrush);
    // A page the program turns to leaves the user's choice alone.
    view->storeStyleState(Pv::StyleFont);
    m_window->updateUi();
    QCOMPARE(tabs->currentIndex(), int(Pv::StyleFont));
    QCOMPARE(view->styleState(), Pv::StyleFont);
    QCOMPARE(view->lastStyleState(), Pv::StyleBrush);
}

void TestStyleToolBar::alignmentChoiceShowsOnItsButton()
{
    PvAction *left = fontAction(QStringLiteral("Links"));
    PvAction *right = fontAction(QStringLiteral("Rechts"));
    QVERIFY(left && right);
    // Index 19 is the horizontal alignment button in the order that fontPageLayout() lists. It is
    // taken by position because its tool tip changes with the choice.
    auto *button = qobject_cast<PvToolButton *>(page(2)->widgetForAction(page(2)->actions().at(19)));
    QVERIFY(button);
    // The current font's alignment is shown: left.
    QVERIFY(left->isChecked() && !right->isChecked());
    // The data of an alignment action says more than its check mark: 1 is chosen, 0 is not chosen
    // and -1 means that the texts differ. Unchecked alone cannot tell the last two apart.
    QCOMPARE(left->data().toInt(), 1);
    QCOMPARE(button->toolTip(), QStringLiteral("Horizontale Ausrichtung: Links"));
    right->trigger();
    QVERIFY(right->isChecked() && !left->isChecked());
    QCOMPARE(right->data().toInt(), 1);
    QCOMPARE(left->data().toInt(), 0);
    QCOMPARE(button->toolTip(), QStringLiteral("Horizontale Ausrichtung: Rechts"));
    // Texts that differ show no choice, and the button falls back to "Links".
    PvFont font = m_window->view()->currentFont();
    // A horizontal alignment of 0 stands for "no common alignment". The font is a copy, so it has
    // to be handed back with setCurrentFont(), and updateFont() then brings the actions and the
    // button into line.
    font.hAlign = 0;
    m_window->view()->setCurrentFont(font);
    m_window->updateFont();
    QVERIFY(!left->isChecked() && !right->isChecked());
    QCOMPARE(left->data().toInt(), -1);
    QCOMPARE(right->data().toInt(), -1);
    QCOMPARE(button->toolTip(), QStringLiteral("Horizontale Ausrichtung: Links"));
}

void TestStyleToolBar::fixedSizeOffChecksLeft()
{
    PvAction *fixed = fontAction(QStringLiteral("Fixiert"));
    // "Rechts" is chosen first so that "Links" starts out unchecked. Its check mark at the end can
    // then only come from switching "Fixiert" off; switching it on leaves "Links" as it was.
    fontAction(QStringLiteral("Rechts"))->trigger();
    fixed->trigger();
    QCOMPARE(fixed->data().toInt(), 1);
    QVERIFY(!fontAction(QStringLiteral("Links"))->isChecked());
    fixed->trigger();
    QCOMPARE(fixed->data().toInt(), 0);
    QVERIFY(fontAction(QStringLiteral("Links"))->isChecked());
}

void TestStyleToolBar::penAndFillChoicesReachTheSelection()
{
    PvViewEdit *view = m_window->view();
    auto *item = new PvItemRoundRect(QPointF(40, 20), 0.0);
    item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    item->setBrush(PvBrush(Qt::white));
    // QGraphicsItem ignores setSelected(true) on an item without this flag, and the slots below
    // would then have nothing to change.
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    view->insertItem(item, QPointF(10, 10));
    item->setSelected(true);
    view->updateSelection(3, true);

    auto *widths = box<PvComboBox>(0, QStringLiteral("Linienstärke"));
    QVERIFY(widths && widths->count() > 2);
    const int index = widths->count() - 1;
    const double width = widths->itemData(index).toDouble();
    widths->setCurrentIndex(index);
    // setCurrentIndex() does not emit QComboBox::activated, which is kept for choices made by the
    // user. The slot is therefore called by name through the meta-object, and it takes the width
    // from the current row.
    QMetaObject::invokeMethod(m_window, "setCurPenWidth");
    QCOMPARE(item->pen().width, width);

    auto *fillType = box<PvComboBox>(1, QStringLiteral("Flächentyp"));
    fillType->setCurrentData(PvBrush::PatternFill);
    QMetaObject::invokeMethod(m_window, "setCurBrushStyle");
    QCOMPARE(item->brush().style, PvBrush::PatternFill);
    // Only the boxes of the chosen line and fill type are shown.
    const auto shown = [this](int pageIndex, const QString &toolTip) {
        return page(pageIndex)->actionForWidget(box<QWidget>(pageIndex, toolTip))->isVisible();
    };
    QVERIFY(shown(1, QStringLiteral("Schraffurtyp")));
    QVERIFY(shown(1, QStringLiteral("Schraffurhintergrundfarbe")));
    QVERIFY(!shown(1, QStringLiteral("Flächenfarbe")));
    QVERIFY(!shown(1, QStringLiteral("Texturtyp")));
    QVERIFY(shown(0, QStringLiteral("Linienstärke")));
    QVERIFY(!shown(0, QStringLiteral("Linienhintergrundfarbe")));
    // The boxes show the selection's values again afterwards.
    QCOMPARE(widths->currentIndex(), index);
}

void TestStyleToolBar::typedFontSizeIsOneStep_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::newRow("listed with Return") << "12" << int(Qt::Key_Return);
    QTest::newRow("listed with Enter") << "12" << int(Qt::Key_Enter);
    QTest::newRow("unlisted with Return") << "13" << int(Qt::Key_Return);
    QTest::newRow("unlisted with Enter") << "13" << int(Qt::Key_Enter);
}

void TestStyleToolBar::typedFontSizeIsOneStep()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    PvViewEdit *view = m_window->view();
    PvFont font;
    // 40 pixels lies away from both results, 16 for "12" and 17 for "13", so each row makes a real
    // change that needs an undo step.
    font.pixelSize = 40.0f;
    auto *item = new PvItemText(QStringLiteral("Pumpe"), &font);
    view->insertItem(item, QPointF(100, 100));
    view->selectItem(item);
    view->updateSelection(1, true);
    // The undo stack comes with the first step.
    const auto steps = [this]() -> QStringList {
        QStringList texts;
        if (PvUndoManager *undo = m_window->document()->undoManager()) {
            for (int i = 0; i < undo->stack()->count(); ++i)
                texts << undo->stack()->command(i)->text();
        }
        return texts;
    };
    const QStringList before = steps();

    m_window->styleToolBar()->tabWidget()->setCurrentIndex(2);
    auto *size = box<PvFontSizeComboBox>(2, QStringLiteral("Schriftgrad"));
    QVERIFY(size);
    QSignalSpy applied(size, &PvFontSizeComboBox::activatedPixelSize);
    size->setFocus();
    size->lineEdit()->setText(typed);
    // Both halves of the key stroke are sent. A size applied on the press and once more on the
    // release, or by both the list and the line edit, would show as two signals or two steps.
    QTest::keyPress(size, Qt::Key(key));
    QTest::keyRelease(size, Qt::Key(key));

    // One application and one undo step, listed size or not.
    QCOMPARE(applied.count(), 1);
    QCOMPARE(steps(), before + QStringList(QStringLiteral("Schriftgrad ändern")));
    // The text keeps whole pixels.
    QCOMPARE(qRound(item->font().pixelSize), qRound(typed.toInt() * 96.0 / 72.0));
}

void TestStyleToolBar::outOfRangeChoicesAreClamped_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("toolTip");
    // QTest stores a bare string literal as a QString. The slot names are wrapped in QByteArray,
    // and the entries in QVariant, so that their type matches the column; a mismatch stops the
    // run.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QVariant>("entry");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("undoText");
    // The fill column gives the item the brush style that the fill control belongs to, for
    // instance PatternFill for the hatch row. The line rows do not depend on it and use a solid
    // fill.
    const int solid = PvBrush::SolidFill;
    QTest::newRow("line style 9") << 0 << "Linienstil" << QByteArray("setCurPenStyle") << solid << QVariant(9)
                                  << "style" << 2.0 << "Linientyp ändern";
    QTest::newRow("width 25") << 0 << "Linienstärke" << QByteArray("setCurPenWidth") << solid << QVariant(25.0)
                              << "width" << 20.0 << "Linienstärke ändern";
    // A negative width becomes 0, which a pen change reads as "no width": the line keeps its own.
    QTest::newRow("width -1") << 0 << "Linienstärke" << QByteArray("setCurPenWidth") << solid << QVariant(-1.0)
                              << "width" << 1.0 << "";
    QTest::newRow("cap 4") << 0 << "Linienenden" << QByteArray("setCurPenCap") << solid << QVariant(4) << "cap"
                           << 3.0 << "Linienenden ändern";
    QTest::newRow("join 4") << 0 << "Linienverbindung" << QByteArray("setCurPenJoin") << solid << QVariant(4)
                            << "join" << 3.0 << "Linienverbindung ändern";
    QTest::newRow("antialiasing 4") << 0 << "Kantenglättung" << QByteArray("setCurPenAntialiasing") << solid
                                    << QVariant(4) << "antialiasing" << 1.0 << "Linienkantenglättung ändern";
    QTest::newRow("pattern 15") << 1 << "Schraffurtyp" << QByteArray("setCurBrushPattern")
                                << int(PvBrush::PatternFill) << QVariant(15) << "pattern" << 4.0
                                << "Schraffurtyp ändern";
    QTest::newRow("texture 33") << 1 << "Texturtyp" << QByteArray("setCurBrushTexture")
                                << int(PvBrush::TextureFill) << QVariant(33) << "texture" << 22.0
                                << "Texturtyp ändern";
    // This entry is not cut down: lightness 200 arrives as 200 in the red channel. The empty last
    // column leaves the undo stack unchecked.
    QTest::newRow("lightness 200") << 1 << "Helligkeit der 2. Farbe" << QByteArray("setCurBrushGradientLightness")
                                   << int(PvBrush::GradientFill) << QVariant(200) << "second colour" << 200.0
                                   << "";
}

void TestStyleToolBar::outOfRangeChoicesAreClamped()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, toolTip);
    QFETCH(QByteArray, slot);
    QFETCH(int, fill);
    QFETCH(QVariant, entry);
    QFETCH(QString, field);
    QFETCH(double, expected);
    QFETCH(QString, undoText);
    PvViewEdit *view = m_window->view();
    auto *item = new PvItemRoundRect(QPointF(40, 20), 0.0);
    // Width, pattern and texture start at 1, away from the expected 20, 4 and 22, so a slot that
    // did nothing fails those rows. Only "width -1" expects the starting value, since there the
    // line has to keep it.
    PvPen pen(PvPen::DashLine, 1.0, Qt::black, Pv::noColor);
    pen.cap = PvPen::FlatCap;
    pen.join = PvPen::MiterJoin;
    pen.antialiasing = PvPen::NeverSmooth;
    item->setPen(pen);
    PvBrush brush(Qt::white);
    brush.style = PvBrush::BrushStyle(fill);
    brush.pattern = PvBrush::PatternStyle(1);
    brush.texture = PvBrush::TextureStyle(1);
    item->setBrush(brush);
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    view->insertItem(item, QPointF(10, 10));
    item->setSelected(true);
    view->updateSelection(3, true);

    // An entry the box does not offer, as a damaged list or a future code would give.
    auto *control = box<PvComboBox>(pageIndex, toolTip);
    QVERIFY(control);
    // The entry goes into a row of its own at the end of the list, and that row is made current
    // before the slot reads it.
    control->addItem(QStringLiteral("?"), entry);
    control->setCurrentIndex(control->count() - 1);
    QVERIFY(QMetaObject::invokeMethod(m_window, slot.constData()));

    const PvPen &applied = item->pen();
    const PvBrush &filled = item->brush();
    // Puts fields of different types under one name and one number type, so that a single column
    // can hold the expected value. An unknown name would give 0.0, which no row expects, so a
    // misspelt field fails too.
    const QHash<QString, double> values = {
        {"style", applied.style},        {"width", applied.width},     {"cap", applied.cap},
        {"join", applied.join},          {"antialiasing", applied.antialiasing},
        {"pattern", filled.pattern},     {"texture", filled.texture},
        {"second colour", filled.bkColor.red()}};
    QCOMPARE(values.value(field), expected);
    if (field == QLatin1String("second colour"))
        QCOMPARE(filled.bkColor, QColor(200, 200, 200, 128));
    if (!undoText.isEmpty()) {
        QUndoStack *stack = m_window->document()->undoManager()->stack();
        // The index of the stack points behind the last step done, so the newest command sits at
        // index - 1.
        QCOMPARE(stack->command(stack->index() - 1)->text(), undoText);
    }
}

void TestStyleToolBar::superscriptChangesOnlyTheScript()
{
    PvViewEdit *view = m_window->view();
    QList<PvItemText *> texts;
    for (int i = 0; i < 4; ++i) {
        PvFont font;
        // Makes the four texts differ in each property checked later: sizes 16, 24, 32 and 40,
        // bold off, on, off, on, and two families in pairs. Writing one common font back to the
        // selection would level at least one of them.
        font.pixelSize = 16.0f + 8 * i;
        font.bold = i % 2;
        font.family = i < 2 ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif");
        auto *item = new PvItemText(QStringLiteral("Ventil %1").arg(i), &font);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        view->insertItem(item, QPointF(20 + 120 * i, 40));
        texts << item;
    }
    for (PvItemText *item : texts)
        item->setSelected(true);
    view->updateSelection(3, true);
    QList<PvFont> before;
    for (PvItemText *item : texts)
        before << item->font();

    fontAction(QStringLiteral("Hochgestellt"))->trigger();
    for (int i = 0; i < texts.size(); ++i) {
        const PvFont after = texts.at(i)->font();
        QCOMPARE(after.verticalAlign, int(QTextCharFormat::AlignSuperScript));
        QCOMPARE(after.family, before.at(i).family);
        QCOMPARE(qRound(after.pixelSize), qRound(before.at(i).pixelSize));
        QCOMPARE(after.bold, before.at(i).bold);
    }
    QUndoStack *stack = m_window->document()->undoManager()->stack();
    QCOMPARE(stack->command(stack->index() - 1)->text(), QStringLiteral("Text hochstellen"));
    // The view keeps the mixed font, now superscript.
    QCOMPARE(view->currentFont().bold, PvFont::undefinedFlag);
    QCOMPARE(view->currentFont().verticalAlign, int(QTextCharFormat::AlignSuperScript));
    QVERIFY(fontAction(QStringLiteral("Hochgestellt"))->isChecked());
}

void TestStyleToolBar::mixedAlignmentShowsLeftWithNothingChosen()
{
    // A selection whose texts differ in alignment shows none of the four.
    PvFont mixed = m_window->view()->currentFont();
    mixed.hAlign = 0;
    m_window->view()->setCurrentFont(mixed);
    m_window->updateFont();
    for (const QString &text : {QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts"),
                                QStringLiteral("Block")}) {
        QVERIFY(!fontAction(text)->isChecked());
        QCOMPARE(fontAction(text)->data().toInt(), -1);
    }
    PvToolButton *button = nullptr;
    for (PvToolButton *candidate : page(2)->findChildren<PvToolButton *>()) {
        // The button takes over the tool tip of the action it shows, so the tool tip of "Links"
        // finds it even though no alignment is checked. The pictures are then compared as images.
        if (candidate->toolTip() == fontAction(QStringLiteral("Links"))->toolTip())
            button = candidate;
    }
    QVERIFY(button);
    QCOMPARE(button->icon().pixmap(16, 16).toImage(), fontAction(QStringLiteral("Links"))->icon().pixmap(16, 16).toImage());
}

void TestStyleToolBar::lineControlsReachANewDocument_data()
{
    QTest::addColumn<double>("entry");
    QTest::addColumn<double>("expected");
    QTest::newRow("listed width") << 3.0 << 3.0;
    QTest::newRow("width 25") << 25.0 << 20.0;
    // A negative width ends as 0 here, whereas in outOfRangeChoicesAreClamped() the same entry
    // leaves a selected line at its old width of 1. A new document has no line whose width could
    // be kept.
    QTest::newRow("negative width") << -1.0 << 0.0;
}

void TestStyleToolBar::lineControlsReachANewDocument()
{
    QFETCH(double, entry);
    QFETCH(double, expected);
    auto *style = box<PvComboBox>(0, QStringLiteral("Linienstil"));
    auto *widths = box<PvComboBox>(0, QStringLiteral("Linienstärke"));
    auto *colors = box<PvColorComboBox>(0, QStringLiteral("Linienfarbe"));
    QVERIFY(style && widths && colors);
    // Only the controls are set and no slot is called, so the values can reach the view only by
    // being read again when the document is installed.
    style->setCurrentData(PvPen::DashLine);
    widths->addItem(QStringLiteral("?"), entry);
    widths->setCurrentIndex(widths->count() - 1);
    colors->setColor(Qt::red);

    // Installing a document shows its page, which resets the view; the controls still count.
    m_window->setDocument(new PvDocument(m_window->centralWidget()));
    const PvPen pen = m_window->view()->currentPen();
    QCOMPARE(int(pen.style), int(PvPen::DashLine));
    QCOMPARE(pen.width, expected);
    // rgb() leaves the alpha out, so this compares red, green and blue only.
    QCOMPARE(pen.color.rgb(), QColor(Qt::red).rgb());
}

void TestStyleToolBar::applyingFollowsTheStyleState_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("state");
    QTest::newRow("line") << true << int(Pv::StylePen);
    QTest::newRow("fill") << true << int(Pv::StyleBrush);
    QTest::newRow("font") << true << int(Pv::StyleFont);
    QTest::newRow("before start") << false << int(Pv::StylePen);
}

void TestStyleToolBar::applyingFollowsTheStyleState()
{
    QFETCH(bool, started);
    QFETCH(int, state);
    PvViewEdit *view = m_window->view();
    const PvPen penBefore = view->currentPen();
    const PvBrush brushBefore = view->currentBrush();
    const PvFont fontBefore = view->currentFont();

    // One control on each of the three pages is moved away from its start. The style state then
    // decides which single page is read, and the values of the other two must stay behind.
    auto *widths = box<PvComboBox>(0, QStringLiteral("Linienstärke"));
    widths->addItem(QStringLiteral("?"), 7.0);
    widths->setCurrentIndex(widths->count() - 1);
    box<PvComboBox>(1, QStringLiteral("Flächentyp"))->setCurrentData(PvBrush::TextureFill);
    box<PvFontSizeComboBox>(2, QStringLiteral("Schriftgrad"))->lineEdit()->setText(QStringLiteral("36"));

    view->storeStyleState(Pv::StyleState(state));
    PvApplication::started = started;
    m_window->applyViewSettings();
    // Set back before the checks: the flag is static, and a failing QCOMPARE would otherwise leave
    // it false for the tests that follow.
    PvApplication::started = true;

    const bool pen = started && state == Pv::StylePen;
    const bool brush = started && state == Pv::StyleBrush;
    const bool font = started && state == Pv::StyleFont;
    QCOMPARE(view->currentPen().width, pen ? 7.0 : penBefore.width);
    QCOMPARE(int(view->currentBrush().style), int(brush ? PvBrush::TextureFill : brushBefore.style));
    // The typed 36 points are 36 * 96 / 72 = 48 pixels.
    QCOMPARE(qRound(view->currentFont().pixelSize), font ? 48 : qRound(fontBefore.pixelSize));
}

void TestStyleToolBar::fontControlsApplied_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("hAlign");
    QTest::newRow("points") << "12" << QStringList{"Links"} << 16 << int(Qt::AlignLeft);
    // Text that is no number gives size 0 instead of keeping the old one. With two alignments
    // marked, "Rechts" wins over "Zentriert", and with none marked the result is 0, the value that
    // also stands for differing texts.
    QTest::newRow("letters") << "zwölf" << QStringList{"Links"} << 0 << int(Qt::AlignLeft);
    QTest::newRow("centre and right") << "12" << QStringList{"Zentriert", "Rechts"} << 16 << int(Qt::AlignRight);
    QTest::newRow("none") << "12" << QStringList() << 16 << 0;
}

void TestStyleToolBar::fontControlsApplied()
{
    QFETCH(QString, size);
    QFETCH(QStringList, chosen);
    QFETCH(int, pixelSize);
    QFETCH(int, hAlign);
    box<PvFontSizeComboBox>(2, QStringLiteral("Schriftgrad"))->lineEdit()->setText(size);
    for (const QString &text : {QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts"),
                                QStringLiteral("Block")})
        fontAction(text)->setData(chosen.contains(text) ? 1 : 0);

    PvViewEdit *view = m_window->view();
    view->storeStyleState(Pv::StyleFont);
    m_window->applyViewSettings();
    QCOMPARE(qRound(view->currentFont().pixelSize), pixelSize);
    QCOMPARE(view->currentFont().hAlign, hAlign);
}

PV_TEST_MAIN(TestStyleToolBar)
#include "tst_styletoolbar.moc"
