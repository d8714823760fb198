// The style tool bar: its pen, brush and font pages.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvAntialiasingComboBox.h"
#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvColorComboBox.h"
#include "PvComboBox.h"
#include "PvFontComboBox.h"
#include "PvFontSizeComboBox.h"
#include "PvIcons.h"
#include "PvLightnessComboBox.h"
#include "PvPenCapComboBox.h"
#include "PvPenJoinComboBox.h"
#include "PvPenStyleComboBox.h"
#include "PvPenWidthComboBox.h"
#include "PvProcessValues.h"
#include "PvToolBar.h"
#include "PvToolButton.h"
#include "PvTransparencyComboBox.h"

#include <QComboBox>
#include <QMenu>
#include <QStatusBar>

// Builds the style tool bar with its line, fill and font pages and wires the controls to the
// window's slots, so that a user's choice goes straight to the matching setCur... method. The
// pages come first, since the later steps fetch them from m_stylePages to fill them. Where a box
// gets a starting value, that is set before its signal is connected, so the setup does not run the
// slot. On the font page the order is stricter: actions, then menus, then buttons, then the calls
// that give the buttons their first look, and last the layout. The controls are kept in fields of
// the window for use after this method ends.
void PvMainWindow::createStyleToolBar()
{
    m_styleToolBar = newToolBar(tr("Stil"), QStringLiteral("Style"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    // Connected before the tabs are added, so a page change signalled while they are being added
    // already reaches styleTabChanged. At that moment m_stylePages has not been assigned the new
    // pages yet.
    connect(m_styleToolBar, &PvToolBar::currentChanged, this, &PvMainWindow::styleTabChanged);
    // The order of the tabs is fixed by Pv::StylePen, Pv::StyleBrush and Pv::StyleFont, which
    // index this list further down. A tab that is moved or inserted here needs the same change in
    // those values, or the boxes land on the wrong page.
    m_stylePages = {
        m_styleToolBar->addTab(Pv::icon(QStringLiteral("lineStyle")), tr("Linie"),
                               tr("Linienattribute der ausgewählten Elemente ändern")),
        m_styleToolBar->addTab(Pv::icon(QStringLiteral("fillStyle")), tr("Fläche"),
                               tr("Füllattribute der ausgewählten Elemente ändern")),
        m_styleToolBar->addTab(Pv::icon(QStringLiteral("fontStyle")), tr("Schrift"),
                               tr("Schriftattribute der ausgewählten Elemente ändern")),
    };
    // Keeps the layout from squeezing the tab area below 400 pixels when the window gets narrow.
    m_styleToolBar->tabWidget()->setMinimumWidth(400);

    // With the default Qt::NoFocus a box can be used with the mouse without taking the keyboard
    // focus from the widget that has it. The font family and font size boxes pass Qt::ClickFocus
    // instead, so a click gives them the keyboard, while the Tab key still passes them by.
    const auto prepare = [](QComboBox *box, const QString &toolTip, Qt::FocusPolicy focus = Qt::NoFocus) {
        box->setFocusPolicy(focus);
        box->setToolTip(toolTip);
    };
    // Every page starts with a 4-pixel spacer and puts a 2-pixel spacer before each further box.
    const auto fillPage = [](PvToolBar *page, const QList<QWidget *> &boxes) {
        // For three boxes the page gets 4, box, 2, box, 2, box. An empty list would leave the
        // first spacer alone.
        page->addLabel(4);
        for (int i = 0; i < boxes.size(); ++i) {
            if (i > 0)
                page->addLabel(2);
            // A tool bar shows or hides an embedded widget through the action that addWidget
            // returns, not through the widget itself. The pair is therefore handed to the page
            // here, while both are at hand; a box added without this call has no such entry.
            page->widgetActionHash(boxes.at(i), page->addWidget(boxes.at(i)));
        }
    };

    // Line.
    m_penStyleBox = new PvPenStyleComboBox(this);
    prepare(m_penStyleBox, tr("Linienstil"));
    m_penStyleBox->setContentsMargins(4, 0, 4, 0);
    // The preset goes before the connect, so it cannot reach setCurPenStyle and change an element
    // or the current pen during setup. The boxes below keep to the same order.
    m_penStyleBox->setCurrentData(PvPen::SolidLine);
    connect(m_penStyleBox, &PvPenStyleComboBox::activatedPenStyle, this, &PvMainWindow::setCurPenStyle);
    m_penWidthBox = new PvPenWidthComboBox(this, 5.0f);
    prepare(m_penWidthBox, tr("Linienstärke"));
    m_penWidthBox->setCurrentRealData(1.0);
    connect(m_penWidthBox, &PvPenWidthComboBox::activatedPenWidth, this, &PvMainWindow::setCurPenWidth);
    m_penColorBox = new PvColorComboBox(this, 1, false);
    prepare(m_penColorBox, tr("Linienfarbe"));
    m_penColorBox->setColor(Qt::black);
    connect(m_penColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurPenColor);
    // The third argument is true for the three background colour boxes, of line, pattern and font,
    // and false for the other colour boxes. Those three are also the ones that start with no
    // colour or a transparent one.
    m_penBkColorBox = new PvColorComboBox(this, 3, true);
    prepare(m_penBkColorBox, tr("Linienhintergrundfarbe"));
    m_penBkColorBox->setColor(Pv::noColor);
    connect(m_penBkColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurPenBkColor);
    m_penTransparencyBox = new PvTransparencyComboBox(this);
    prepare(m_penTransparencyBox, tr("Linientransparenz"));
    m_penTransparencyBox->setCurrentNearestData(255);
    connect(m_penTransparencyBox, &PvTransparencyComboBox::activatedTransparency, this,
            &PvMainWindow::setCurPenTransparency);
    m_penCapBox = new PvPenCapComboBox(this);
    prepare(m_penCapBox, tr("Linienenden"));
    m_penCapBox->setCurrentData(PvPen::RoundCap);
    connect(m_penCapBox, &PvPenCapComboBox::activatedPenCap, this, &PvMainWindow::setCurPenCap);
    m_penJoinBox = new PvPenJoinComboBox(this);
    prepare(m_penJoinBox, tr("Linienverbindung"));
    m_penJoinBox->setCurrentData(PvPen::RoundJoin);
    connect(m_penJoinBox, &PvPenJoinComboBox::activatedPenJoin, this, &PvMainWindow::setCurPenJoin);
    m_penAntialiasingBox = new PvAntialiasingComboBox(this);
    prepare(m_penAntialiasingBox, tr("Kantenglättung"));
    m_penAntialiasingBox->setCurrentData(PvPen::AlwaysSmooth);
    connect(m_penAntialiasingBox, &PvAntialiasingComboBox::activatedAntialiasing, this,
            &PvMainWindow::setCurPenAntialiasing);
    // The string form of connect is used because showMessage has a second parameter, a timeout
    // with a default value, which the one-argument signal cannot supply through a member pointer.
    // The timeout is thus 0 and the tip stays until it is replaced or cleared. A misspelt or
    // renamed signal shows up as a warning at run time, not as a compile error.
    connect(m_penAntialiasingBox, SIGNAL(highlightedStatusTip(QString)), statusBar(), SLOT(showMessage(QString)));
    // The list gives the order on the page from first to last. Adding a box also makes the page
    // its parent, so the window passed to the constructors owns it just until then.
    fillPage(m_stylePages.at(Pv::StylePen), {m_penStyleBox, m_penWidthBox, m_penColorBox, m_penBkColorBox,
                                             m_penTransparencyBox, m_penCapBox, m_penJoinBox, m_penAntialiasingBox});

    // Fill.
    m_brushStyleBox = new PvBrushStyleComboBox(this);
    prepare(m_brushStyleBox, tr("Flächentyp"));
    // The entry for no fill must exist before it is selected below. The test keeps a second one
    // from being put on top when the box already starts with it.
    if (m_brushStyleBox->dataAt(0) != PvBrush::NoFill)
        m_brushStyleBox->insertEntry(0, PvBrush::NoFill, tr("Keine"));
    m_brushStyleBox->setCurrentData(PvBrush::NoFill);
    connect(m_brushStyleBox, &PvBrushStyleComboBox::activatedBrushStyle, this, &PvMainWindow::setCurBrushStyle);
    m_brushColorBox = new PvColorComboBox(this, 0, false);
    prepare(m_brushColorBox, tr("Flächenfarbe"));
    m_brushColorBox->setColor(Qt::white);
    connect(m_brushColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurBrushColor);
    m_brushPatternColorBox = new PvColorComboBox(this, 2, false);
    prepare(m_brushPatternColorBox, tr("Schraffurfarbe"));
    m_brushPatternColorBox->setColor(Qt::black);
    connect(m_brushPatternColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurBrushPatternColor);
    m_brushPatternBkColorBox = new PvColorComboBox(this, 3, true);
    prepare(m_brushPatternBkColorBox, tr("Schraffurhintergrundfarbe"));
    m_brushPatternBkColorBox->setColor(Pv::noColor);
    connect(m_brushPatternBkColorBox, &PvColorComboBox::activatedColor, this,
            &PvMainWindow::setCurBrushPatternBkColor);
    m_brushGradientColorsBox = new PvComboBox(this, QSize(0, 0), tr("Zwei Farben"), false, false);
    prepare(m_brushGradientColorsBox, tr("Anzahl Farben"));
    // The item data is the number of colours, one more than the index: "Eine Farbe" has index 0
    // and data 1, "Zwei Farben" has index 1 and data 2.
    m_brushGradientColorsBox->addItem(tr("Eine Farbe"), 1);
    m_brushGradientColorsBox->addItem(tr("Zwei Farben"), 2);
    m_brushGradientColorsBox->setCurrentIndex(0);
    // QOverload picks the form of activated that carries the index, not the text. The slot gets
    // that index and not the item data, so choosing "Zwei Farben" sends 1.
    connect(m_brushGradientColorsBox, QOverload<int>::of(&QComboBox::activated), this,
            &PvMainWindow::setCurBrushGradientColors);
    m_brushGradientColor1Box = new PvColorComboBox(this, 0, false);
    prepare(m_brushGradientColor1Box, tr("Farbverlauf 1. Farbe"));
    m_brushGradientColor1Box->setColor(Qt::black);
    connect(m_brushGradientColor1Box, &PvColorComboBox::activatedColor, this,
            &PvMainWindow::setCurBrushGradientColor1);
    // Its constructor takes no parent; the page becomes it when the box is added.
    m_brushGradientLightnessBox = new PvLightnessComboBox();
    // Nothing owns this box until fillPage adds it, so it has to stay in the list for the brush
    // page or it would be leaked.
    prepare(m_brushGradientLightnessBox, tr("Helligkeit der 2. Farbe"));
    m_brushGradientLightnessBox->setCurrentNearestData(255);
    connect(m_brushGradientLightnessBox, &PvLightnessComboBox::activatedLightness, this,
            &PvMainWindow::setCurBrushGradientLightness);
    m_brushGradientColor2Box = new PvColorComboBox(this, 0, false);
    prepare(m_brushGradientColor2Box, tr("Farbverlauf 2. Farbe"));
    m_brushGradientColor2Box->setColor(Qt::white);
    connect(m_brushGradientColor2Box, &PvColorComboBox::activatedColor, this,
            &PvMainWindow::setCurBrushGradientColor2);
    m_brushTransparencyBox = new PvTransparencyComboBox(this);
    prepare(m_brushTransparencyBox, tr("Flächentransparenz"));
    m_brushTransparencyBox->setCurrentNearestData(255);
    connect(m_brushTransparencyBox, &PvTransparencyComboBox::activatedTransparency, this,
            &PvMainWindow::setCurBrushTransparency);
    m_brushPatternBox = new PvBrushPatternComboBox(this);
    prepare(m_brushPatternBox, tr("Schraffurtyp"));
    m_brushPatternBox->setCurrentData(PvBrush::FDiagPattern);
    connect(m_brushPatternBox, &PvBrushPatternComboBox::activatedBrushPattern, this,
            &PvMainWindow::setCurBrushPattern);
    m_brushGradientDirectionBox = new PvComboBox(this, QSize(0, 0), tr("Horizontal"), false, false);
    prepare(m_brushGradientDirectionBox, tr("Farbverlaufrichtung"));
    const QStringList directions = {tr("Horizontal"), tr("Vertikal"), tr("VDiagonal"),
                                    tr("RDiagonal"),  tr("Radial"),   tr("Konisch")};
    // The data counts from 1, so "Horizontal" at index 0 gets 1 and "Konisch" at index 5 gets 6.
    // Reordering the texts changes these values. The signal connected below carries the index:
    // "Radial" arrives as 4 although its data is 5.
    for (int d = 0; d < directions.size(); ++d)
        m_brushGradientDirectionBox->addItem(directions.at(d), d + 1);
    m_brushGradientDirectionBox->setCurrentIndex(0);
    connect(m_brushGradientDirectionBox, QOverload<int>::of(&QComboBox::activated), this,
            &PvMainWindow::setCurBrushGradientDirection);
    m_brushGradientBox = new PvBrushGradientComboBox(this);
    prepare(m_brushGradientBox, tr("Farbverlauftyp"));
    m_brushGradientBox->setCurrentIndex(0);
    connect(m_brushGradientBox, &PvBrushGradientComboBox::activatedBrushGradient, this,
            &PvMainWindow::setCurBrushGradient);
    m_brushTextureBox = new PvBrushTextureComboBox(this);
    prepare(m_brushTextureBox, tr("Texturtyp"));
    m_brushTextureBox->setCurrentIndex(0);
    connect(m_brushTextureBox, &PvBrushTextureComboBox::activatedBrushTexture, this,
            &PvMainWindow::setCurBrushTexture);
    // The boxes for patterns, gradients and textures all go on this one page, whichever fill type
    // is current. Their order here is that of the page and differs from the order in which they
    // were created.
    fillPage(m_stylePages.at(Pv::StyleBrush),
             {m_brushStyleBox, m_brushPatternBox, m_brushGradientDirectionBox, m_brushGradientBox, m_brushTextureBox,
              m_brushColorBox, m_brushPatternColorBox, m_brushPatternBkColorBox, m_brushGradientColorsBox,
              m_brushGradientColor1Box, m_brushGradientLightnessBox, m_brushGradientColor2Box,
              m_brushTransparencyBox});

    // Font.
    m_fontFamilyBox = new PvFontComboBox(this);
    prepare(m_fontFamilyBox, tr("Schriftart"), Qt::ClickFocus);
    // textActivated is sent when the user picks an entry, not when code changes the current one,
    // so the box can be updated without setting the font again. Neither this box nor the size box
    // gets a starting value here.
    connect(m_fontFamilyBox, &QComboBox::textActivated, this,
            &PvMainWindow::setCurFontFamily);
    m_fontSizeBox = new PvFontSizeComboBox(this);
    prepare(m_fontSizeBox, tr("Schriftgrad"), Qt::ClickFocus);
    connect(m_fontSizeBox, &PvFontSizeComboBox::activatedPixelSize, this, &PvMainWindow::setCurFontPixelSize);
    m_fontColorBox = new PvColorComboBox(this, 4, false);
    prepare(m_fontColorBox, tr("Schriftfarbe"));
    m_fontColorBox->setColor(Qt::black);
    connect(m_fontColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurFontForeground);
    m_fontBackgroundBox = new PvColorComboBox(this, 3, true);
    prepare(m_fontBackgroundBox, tr("Schrifthintergrundfarbe"));
    m_fontBackgroundBox->setColor(Qt::transparent);
    connect(m_fontBackgroundBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurFontBackground);

    // Just the bold and italic icons depend on the language, and every language other than "de"
    // gets the "_en" pair. The choice is made once, while the bar is being built.
    const bool german = Pv::language == QLatin1String("de");
    const auto fontAction = [this](const QString &text, const QString &icon, bool checkable) {
        auto *action = new PvAction(text, this);
        action->setIcon(Pv::icon(icon));
        // Set explicitly because an application or platform may hide icons in menus by default,
        // and the alignment and script actions are shown in drop-down menus.
        action->setIconVisibleInMenu(true);
        action->setCheckable(checkable);
        return action;
    };
    m_fontBold = fontAction(tr("Fett"), german ? QStringLiteral("textBold") : QStringLiteral("textBold_en"), true);
    // triggered is sent on a user's click, not by setChecked, so the check mark can follow the
    // selected text without changing it. The other checkable font actions depend on this too.
    connect(m_fontBold, &QAction::triggered, this, &PvMainWindow::setCurFontBold);
    m_fontItalic =
        fontAction(tr("Kursiv"), german ? QStringLiteral("textItalic") : QStringLiteral("textItalic_en"), true);
    connect(m_fontItalic, &QAction::triggered, this, &PvMainWindow::setCurFontItalic);
    m_fontUnderline = fontAction(tr("Unterstrichen"), QStringLiteral("textUnderline"), true);
    // The icon text is the short label for tool buttons; menus go on using the full text.
    m_fontUnderline->setIconText(tr("Unters."));
    connect(m_fontUnderline, &QAction::triggered, this, &PvMainWindow::setCurFontUnderline);
    m_fontNarrow = fontAction(tr("Gestaucht"), QStringLiteral("textCondensed"), true);
    m_fontNarrow->setIconText(tr("Gestaucht"));
    m_fontNarrow->setToolTip(tr(" Gestaucht "));
    connect(m_fontNarrow, &QAction::triggered, this, &PvMainWindow::setCurFontNarrow);

    // The drop-down menus: each choice is checked alone and lends the button its look.
    struct Choice {
        // Address of the window's field that makeMenu fills with the new action, so that one loop
        // can serve all three menus.
        PvAction **member;
        QString text, toolTip, iconText, icon;
        // Takes no argument, so the checked flag that triggered carries is dropped on the way.
        void (PvMainWindow::*slot)();
    };
    // Creates the menu and its actions and stores both in the window, but does not put the actions
    // into the menu. The caller does that with addActions, which leaves the order in the menu
    // independent of the order of the choices.
    const auto makeMenu = [this, &fontAction](QMenu *&menu, const QList<Choice> &choices) {
        menu = new QMenu(this);
        for (const Choice &choice : choices) {
            PvAction *action = fontAction(choice.text, choice.icon, true);
            action->setToolTip(choice.toolTip);
            action->setStatusTip(choice.toolTip);
            // Without an icon text of its own an action uses its normal text. "Links" is short
            // enough for that, while "Zentriert" is cut to "Zent.".
            if (!choice.iconText.isEmpty())
                action->setIconText(choice.iconText);
            connect(action, &QAction::triggered, this, choice.slot);
            *choice.member = action;
        }
    };
    makeMenu(m_hAlignMenu,
             {{&m_fontLeft, tr("Links"), tr("Horizontale Ausrichtung: Links"), QString(), QStringLiteral("textLeft"),
               &PvMainWindow::setCurFontLeft},
              {&m_fontHCenter, tr("Zentriert"), tr("Horizontale Ausrichtung: Zentriert"), tr("Zent."),
               QStringLiteral("textHCenter"), &PvMainWindow::setCurFontHCenter},
              {&m_fontRight, tr("Rechts"), tr("Horizontale Ausrichtung: Rechts"), QString(),
               QStringLiteral("textRight"), &PvMainWindow::setCurFontRight},
              {&m_fontJustify, tr("Block"), tr("Horizontale Ausrichtung: Blocksatz"), QString(),
               QStringLiteral("textJustify"), &PvMainWindow::setCurFontJustify}});
    // Has to follow makeMenu, because the list copies the action pointers as they are now and
    // makeMenu is what sets them.
    m_hAlignMenu->addActions({m_fontLeft, m_fontHCenter, m_fontRight, m_fontJustify});
    makeMenu(m_vAlignMenu,
             {{&m_fontTop, tr("Oben"), tr("Vertikale Ausrichtung: Oben"), QString(), QStringLiteral("textTop"),
               &PvMainWindow::setCurFontTop},
              {&m_fontVCenter, tr("Mitte"), tr("Vertikale Ausrichtung: Mitte"), QString(),
               QStringLiteral("textVCenter"), &PvMainWindow::setCurFontVCenter},
              {&m_fontBottom, tr("Unten"), tr("Vertikale Ausrichtung: Unten"), QString(),
               QStringLiteral("textBottom"), &PvMainWindow::setCurFontBottom}});
    m_vAlignMenu->addActions({m_fontTop, m_fontVCenter, m_fontBottom});
    makeMenu(m_scriptMenu,
             {{&m_fontNormalScript, tr("Normal"), tr("Schriftposition: Normal"), QString(),
               QStringLiteral("textNormalScript"), &PvMainWindow::setCurFontNormalScript},
              {&m_fontSuperScript, tr("Hochgestellt"), tr("Schriftposition: Hochgestellt"), tr("Hoch"),
               QStringLiteral("textSuperScript"), &PvMainWindow::setCurFontSuperScript},
              {&m_fontSubScript, tr("Tiefgestellt"), tr("Schriftposition: Tiefgestellt"), tr("Tief"),
               QStringLiteral("textSubScript"), &PvMainWindow::setCurFontSubScript}});
    // The menu runs from raised through normal to lowered, although the normal choice is created
    // first.
    m_scriptMenu->addActions({m_fontSuperScript, m_fontNormalScript, m_fontSubScript});
    const auto makeButton = [this](void (PvMainWindow::*slot)()) {
        auto *button = new PvToolButton(this);
        // pressed fires as the mouse button goes down, so the slot runs before the release, unlike
        // with clicked.
        connect(button, &QAbstractButton::pressed, this, slot);
        return button;
    };
    // The buttons get neither text nor icon here. They and the menus must exist before the three
    // calls with nullptr below, which give the buttons their first look.
    m_scriptButton = makeButton(&PvMainWindow::textScript);
    m_hAlignButton = makeButton(&PvMainWindow::textHAlign);
    m_vAlignButton = makeButton(&PvMainWindow::textVAlign);
    m_fontFixedSize = fontAction(tr("Fixiert"), QStringLiteral("textFixedSize"), true);
    m_fontFixedSize->setToolTip(tr("Textbreite und Texthöhe fixieren"));
    connect(m_fontFixedSize, &QAction::triggered, this, &PvMainWindow::setCurFixedSize);
    m_textCharMap = fontAction(tr("Zeichentabelle..."), QStringLiteral("charMap"), false);
    m_textCharMap->setIconText(tr("Zeichen"));
    m_textCharMap->setStatusTip(tr("Zeichentabelle für die Auswahl einzelner Zeichen anzeigen"));
    // The queued connection lets the handling of the click finish first; textCharMap then runs
    // from the event loop.
    connect(m_textCharMap, &QAction::triggered, this, &PvMainWindow::textCharMap, Qt::QueuedConnection);
    // Until a refresh the buttons show their menus' default choices.
    setCurFontHAlign(nullptr);
    setCurFontVAlign(nullptr);
    setCurFontScript(nullptr);

    PvToolBar *fontPage = m_stylePages.at(Pv::StyleFont);
    fillPage(fontPage, {m_fontFamilyBox, m_fontSizeBox, m_fontColorBox});
    // The background box follows the colour box with no spacer between them.
    fontPage->widgetActionHash(m_fontBackgroundBox, fontPage->addWidget(m_fontBackgroundBox));
    fontPage->addGroup();
    fontPage->addActions({m_fontBold, m_fontItalic, m_fontUnderline, m_fontNarrow});
    // The actions of the three drop-down buttons are kept in fields as well as in the hash, so the
    // window can reach them without a lookup. The plain actions around them need no such entry, as
    // the tool bar makes their buttons itself.
    m_scriptButtonAction = fontPage->addWidget(m_scriptButton);
    fontPage->widgetActionHash(m_scriptButton, m_scriptButtonAction);
    fontPage->addGroup();
    fontPage->addAction(m_fontFixedSize);
    m_hAlignButtonAction = fontPage->addWidget(m_hAlignButton);
    fontPage->widgetActionHash(m_hAlignButton, m_hAlignButtonAction);
    m_vAlignButtonAction = fontPage->addWidget(m_vAlignButton);
    fontPage->widgetActionHash(m_vAlignButton, m_vAlignButtonAction);
    fontPage->addGroup();
    fontPage->addAction(m_textCharMap);
}
