// The geometry tool bar: its position and size, angle, node, shape and origin pages.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvDoubleSpinBox.h"
#include "PvIcons.h"
#include "PvOriginComboBox.h"
#include "PvToolBar.h"

#include <QLabel>
#include <QToolButton>

// Builds a tool bar with five tabbed pages for editing the geometry of what is selected in the
// view. Two tables describe the number fields and the commands apart from the reset; loops turn
// their rows into spin boxes, labels and actions and store them in hashes by name, and lists of
// those names then lay out each page. An edit in a field goes to a slot of this window, a command
// to the view or to this window, and the view's geometryChanged signal leads back here. Pages,
// fields and actions must exist before the layout step, which finds them by name.
QLabel *PvMainWindow::createIconLabel(QWidget *parent, QString name)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Pv::iconPixmap(name));
    label->setMargin(2);
    return label;
}

// Needs m_view to exist already: it sends one of the signals connected here and receives many of
// the commands. The steps build on each other: pages first, as parents of everything else, then
// fields, labels and actions, and the layout last. A second call would overwrite the member lists
// and hash entries, so one call per window is assumed.
void PvMainWindow::createGeometryToolBar()
{
    // The bar shares its key in the saved state with the Style bar.
    m_geometryToolBar = newToolBar(tr("Geometrie"), QStringLiteral("Style"),
                                   Qt::TopToolBarArea | Qt::BottomToolBarArea, Qt::TopToolBarArea);
    connect(m_geometryToolBar, &PvToolBar::currentChanged, this, &PvMainWindow::geometryTabChanged);
    connect(m_geometryToolBar, &PvToolBar::doubleClicked, this, &PvMainWindow::toggleGeometryLocked);
    // The opposite direction to the field slots: here the view reports and the window reacts.
    connect(m_view, &PvViewEdit::geometryChanged, this, &PvMainWindow::geometryChanged);

    // The order of the tabs is the page number used below: 0 position and size, 1 angle, 2 origin,
    // 3 transformation, 4 nodes. The tables and the layout calls use these numbers as literals,
    // and Pv::GeometryTransform and Pv::GeometryNodes have to agree with them, so a tab put in the
    // middle shifts all that follow. The braces evaluate their entries from left to right, so the
    // tabs are also added in this order.
    m_geometryPages = {
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryPosSize")), tr("Position / Größe"),
                                  tr("Position und Größe der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryAngle")), tr("Winkel"),
                                  tr("Winkel der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryOrigin")), tr("Ursprung"),
                                  tr("Ursprung der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryTransform")), tr("Transformation"),
                                  tr("Transformation des ausgewählten Elementes ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryNode")), tr("Knoten / Geometrie"),
                                  tr("Position und Eigenschaften der ausgewählten Knoten ändern")),
    };

    m_geometryLock = new QToolButton(this);
    m_geometryLock->setIcon(Pv::icon(QStringLiteral("locked")));
    m_geometryLock->setIconSize(QSize(16, 16));
    m_geometryLock->setCheckable(true);
    m_geometryLock->setAutoRaise(true);
    m_geometryLock->setToolTip(tr("'Geometrie' - Werkzeugleiste verriegeln"));
    // The tab widget becomes the button's parent here, in place of the window given to the
    // constructor.
    m_geometryToolBar->tabWidget()->setCornerWidget(m_geometryLock, Qt::TopRightCorner);

    // This command is built by hand, not from the table below. One action object serves three
    // pages: its parent is the transformation page, but the layouts of pages 0, 1 and 3 all name
    // it, so a change of its state shows in all three places.
    PvAction *reset = new PvAction(tr("Transformation &zurücksetzen"), m_geometryPages.at(Pv::GeometryTransform));
    reset->setIconText(tr("Zurücksetzen"));
    reset->setToolTip(tr("Transformation zurücksetzen"));
    reset->setStatusTip(tr("Transformation (Skalierung, Rotation, Scherung) der ausgewählte Elemente zurücksetzen"));
    reset->setIcon(Pv::icon(QStringLiteral("resetTransform")));
    // Set per action, so the icon appears in menus even if the application turns menu icons off in
    // general.
    reset->setIconVisibleInMenu(true);
    connect(reset, SIGNAL(triggered()), m_view, SLOT(transformReset()));
    m_geometryActions.insert(QStringLiteral("transformReset"), reset);

    // The number fields; the node page's fields show a mixed value as a disabled 0.
    struct Field {
        // Index into m_geometryPages, from 0 to 4; at() does not accept anything outside the list.
        int page;
        // Serves as object name, as key in m_geometryFields and m_geometryLabels, and as the word
        // used in the layout lists. Renaming a field means changing its layout entry too, or
        // fillPage takes the old name for an icon.
        const char *name;
        // Left empty for a field that gets no label; this also decides whether the field refreshes
        // the bar after editing.
        QString label;
        QString toolTip;
        double minimum, maximum;
        int decimals;
        double step;
        // The text made by SLOT(), which lets slots of different names sit in one column. Qt looks
        // it up while the program runs, so a misspelt name still compiles and only gives a warning
        // when connecting.
        const char *slot;
    };
    // The values follow the order of the struct's members. The row "sizeWidth", for instance,
    // gives a box on page 0 with the range 0 to 9999, two decimals and a step of 1, whose edits
    // call sizeSetWidth(). The order of the rows does not decide where a field appears; that is up
    // to the layout lists.
    const QList<Field> fields = {
        {0, "sizeX", tr("  X:"), tr("X-Position"), -9999, 9999, 2, 1, SLOT(sizeSetXPos())},
        {0, "sizeY", tr("  Y:"), tr("Y-Position"), -9999, 9999, 2, 1, SLOT(sizeSetYPos())},
        {0, "sizeWidth", tr("  Breite:"), tr("Breite des umschließenden Rechtecks"), 0, 9999, 2, 1,
         SLOT(sizeSetWidth())},
        {0, "sizeHeight", tr("  Höhe:"), tr("Höhe des umschließenden Rechtecks"), 0, 9999, 2, 1,
         SLOT(sizeSetHeight())},
        {0, "sizeFactor", QString(), tr("Faktor für vergrößern/verkleinern"), 1, 10, 2, 0.05, SLOT(updateUi())},
        {1, "angle", tr("  Winkel:"), tr("Winkel der ausgewählten Elemente"), -360, 360, 1, 1, SLOT(angleSet())},
        {1, "rotateStep", QString(), tr("Winkel für links/rechts drehen"), 1, 90, 1, 1, SLOT(updateUi())},
        {2, "originX", tr("  X:"), tr("X - Bezugspunkt der ausgewählten Elemente"), -9999, 9999, 2, 1,
         SLOT(originSetPos())},
        {2, "originY", tr("  Y:"), tr("Y - Bezugspunkt der ausgewählten Elemente"), -9999, 9999, 2, 1,
         SLOT(originSetPos())},
        {3, "scaleX", tr("  Horizontale\n  Skalierung:"), tr("Horizontaler Skalierungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {3, "shearY", tr("  Vertikale\n  Scherung:"), tr("Vertikaler Scherungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {3, "shearX", tr("  Horizontale\n  Scherung:"), tr("Horizontaler Scherungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {3, "scaleY", tr("  Vertikale\n  Skalierung:"), tr("Vertikaler Skalierungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {4, "nodeX", tr("  X:"), tr("X - Position der ausgewählten Knoten"), -999, 9999, 2, 1, SLOT(nodeSetXPos())},
        {4, "nodeY", tr("  Y:"), tr("Y - Position der ausgewählten Knoten"), -999, 9999, 2, 1, SLOT(nodeSetYPos())},
        {4, "nodeDeltaX", tr("  dX:"),
         tr("Delta - X des ausgewählten Knotens zum Vorgängerknoten,\noder zweitem ausgewählten Knoten"), -9999, 9999,
         2, 1, SLOT(nodeSetDeltaX())},
        {4, "nodeDeltaY", tr("  dY:"),
         tr("Delta - Y des ausgewählten Knotens zum Vorgängerknoten,\noder zweitem ausgewählten Knoten"), -9999, 9999,
         2, 1, SLOT(nodeSetDeltaY())},
        {4, "rectWidth", tr("  Breite:"), tr("Breite der ausgewählten Rechtecke"), 0, 9999, 2, 1,
         SLOT(rectSetWidth())},
        {4, "rectHeight", tr("  Höhe:"), tr("Höhe der ausgewählten Rechtecke"), 0, 9999, 2, 1,
         SLOT(rectSetHeight())},
        {4, "roundRectRadius", tr("  Eckenradius:"), tr("Eckenradius der ausgewählten Rechtecke"), 0, 9999, 2, 1,
         SLOT(roundRectSetRadius())},
        // The field labelled with the start angle carries the arc's stop angle, and the other way round.
        {4, "ellipseStopAngle", tr("  Anfangswinkel:"), tr("Anfangswinkel der ausgewählten Kreis-/Ellipsebögen"),
         -360, 360, 2, 1, SLOT(ellipseSetStopAngle())},
        {4, "ellipseStartAngle", tr("  Endwinkel:"), tr("Endwinkel der ausgewählten Kreis-/Ellipsebögen"), -360, 360,
         2, 1, SLOT(ellipseSetStartAngle())},
    };
    for (const Field &field : fields) {
        PvToolBar *page = m_geometryPages.at(field.page);
        // The second argument is true for the fields of the node page only.
        auto *box = new PvDoubleSpinBox(page, field.page == Pv::GeometryNodes);
        box->setObjectName(QString::fromLatin1(field.name));
        box->setDecimals(field.decimals);
        box->setSingleStep(field.step);
        box->setRange(field.minimum, field.maximum);
        box->setToolTip(field.toolTip);
        // The receiver is this window for each row, so a slot named in the table has to be one of
        // PvMainWindow's, unlike the command table, where a row picks its receiver.
        connect(box, SIGNAL(editingApply()), this, field.slot);
        if (!field.label.isEmpty()) {
            // Labelled fields bring the bar up to date again once editing ends. The two without a
            // label, sizeFactor and rotateStep, are left out: they are inputs for the size and
            // rotation commands, and their edits call updateUi() through editingApply.
            connect(box, &QAbstractSpinBox::editingFinished, this, &PvMainWindow::updateGeometryToolBar);
            auto *label = new QLabel(field.label, page);
            label->setToolTip(field.toolTip);
            label->setContentsMargins(0, 2, 0, 0);
            // Same key as the field, so that fillPage can put the label directly in front of it. A
            // field without a label has no entry, and the lookup then gives null.
            m_geometryLabels.insert(box->objectName(), label);
        }
        m_geometryFields.insert(box->objectName(), box);
    }
    // Starting values for the two inputs, both inside the ranges from the table: 1.25 lies within
    // 1 to 10, and 5 within 1 to 90. They can be set only after the loop has stored the fields.
    geometryField(QStringLiteral("sizeFactor"))->setMixedValue(1.25);
    geometryField(QStringLiteral("rotateStep"))->setMixedValue(5);

    // These labels start without text, while the degree labels below get theirs at once.
    const auto unitLabel = [](PvToolBar *page, const QString &toolTip) {
        auto *label = new QLabel(page);
        label->setToolTip(toolTip);
        return label;
    };
    const auto degreeLabel = [](PvToolBar *page, const QString &toolTip) {
        auto *label = new QLabel(QStringLiteral(" [°]"), page);
        label->setToolTip(toolTip);
        return label;
    };
    // Positions in this list are not page numbers: 0, 1 and 2 belong to pages 0, 2 and 4. The
    // layout names unit0, unit2 and unit4 use the page number instead, and extras translates
    // between the two.
    m_geometryUnitLabels = {
        unitLabel(m_geometryPages.at(0), tr("Einheit für Position und Größe")),
        unitLabel(m_geometryPages.at(2), tr("Einheit für Bezugspunkt der ausgewählten Elemente")),
        unitLabel(m_geometryPages.at(4), tr("Einheit für Position der ausgewählten Knoten")),
    };
    QLabel *angleDegrees = degreeLabel(m_geometryPages.at(1), tr("Einheit für Winklel der ausgewählten Elemente"));
    // Kept in a member, while the label for the angle page is needed only until that page is
    // filled.
    m_nodeDegreeLabel = degreeLabel(m_geometryPages.at(4), tr("Einheit für Winkel"));

    struct Command {
        int page;
        // Key in m_geometryActions and the word used in the layout lists. It shares one set of
        // names with the fields, and fillPage looks among the fields first, so a command named
        // like a field would never be placed.
        const char *key;
        QString text, iconText, toolTip, statusTip;
        // Icon name, separate from the key because the two can differ: nodeToCurve shows
        // lineToCurve, and angleRotate90Left shows rotate90Left.
        const char *icon;
        // The view for commands that need nothing from the bar. sizeUp, sizeDown, angleRotateLeft
        // and angleRotateRight go to this window, which holds the factor and step fields.
        QObject *receiver;
        const char *slot;
    };
    QObject *view = m_view;
    const QList<Command> commands = {
        {0, "sizeDouble", tr("Größe &verdoppeln"), tr("Verdoppeln"), tr("Auf das Doppelte vergrößern"),
         tr("Ausgewählte Elemente auf das Doppelte vergrößern"), "sizeDouble", view, SLOT(sizeDouble())},
        {0, "sizeHalf", tr("Größe &halbieren"), tr("Halbieren"), tr("Auf die Hälfte verkleinern"),
         tr("Umschließendes Rechteck der ausgewählten Elemente auf die Hälfte verkleinern"), "sizeHalf", view,
         SLOT(sizeHalf())},
        {0, "sizeUp", tr("Um Faktor vergrößern"), tr("Vergrößern"), tr("Um Faktor vergrößern"),
         tr("Umschließendes Rechteck der ausgewählten Elemente um Faktor vergrößern"), "sizeUp", this,
         SLOT(sizeUp())},
        {0, "sizeDown", tr("Um Faktor verkleinern"), tr("Verkleinern"), tr("Um Faktor verkleinern"),
         tr("Umschließendes Rechteck der ausgewählten Elemente um Faktor verkleinern"), "sizeDown", this,
         SLOT(sizeDown())},
        {1, "reflectHoriz", tr("&Horizontal spiegeln"), tr("Horizontal"), tr("Horizontal spiegeln"),
         tr("Ausgewählte Elemente horizontal spiegeln"), "reflectHoriz", view, SLOT(reflectHoriz())},
        {1, "reflectVert", tr("&Vertikal spiegeln"), tr("Vertikal"), tr("Vertikal spiegeln"),
         tr("Ausgewählte Elemente vertikal spiegeln"), "reflectVert", view, SLOT(reflectVert())},
        {1, "angleRotate90Left", tr("90° &links drehen"), tr("90° links"), tr("90° nach links drehen"),
         tr("Ausgewählte Elemente um 90° nach links drehen"), "rotate90Left", view, SLOT(angleRotate90Left())},
        {1, "angleRotate90Right", tr("90° &rechts drehen"), tr("90° rechts"), tr("90° nach rechts drehen"),
         tr("Ausgewählte Elemente um 90° nach rechts drehen"), "rotate90Right", view, SLOT(angleRotate90Right())},
        {1, "angleRotateLeft", tr("Nach links drehen"), tr("Links drehen"), tr("Nach links drehen"),
         tr("Ausgewählte Elemente nach links drehen"), "rotateLeft", this, SLOT(angleRotateLeft())},
        {1, "angleRotateRight", tr("Nach rechts drehen"), tr("Rechts drehen"), tr("Nach rechts drehen"),
         tr("Ausgewählte Elemente nach rechts drehen"), "rotateRight", this, SLOT(angleRotateRight())},
        {4, "nodeAdd", tr("Neu"), QString(), tr("Neue Knoten zwischen den\nausgewählten Knoten einfügen"), QString(),
         "nodeAdd", view, SLOT(nodeAdd())},
        {4, "nodeDelete", tr("Löschen"), QString(), tr("Ausgewählte Knoten löschen"), QString(), "nodeDelete", view,
         SLOT(nodeDelete())},
        {4, "nodeJoin", tr("Verbinden"), QString(), tr("Ausgewählte Endknoten verbinden"), QString(), "nodeJoin",
         view, SLOT(nodeJoin())},
        {4, "nodeJoinLine", tr("Linie verbinden"), tr("Linie verb."),
         tr("Ausgewählte Endknoten mit neuer Linie verbinden"), QString(), "nodeJoinLine", view,
         SLOT(nodeJoinLine())},
        {4, "nodeBreak", tr("Trennen"), QString(), tr("Linie an ausgewählten Knoten trennen"), QString(), "nodeBreak",
         view, SLOT(nodeBreak())},
        {4, "nodeBreakLine", tr("Linie entfernen"), tr("Linie entf."),
         tr("Liniensegmente zwischen ausgewählten Knoten entfernen"), QString(), "nodeBreakLine", view,
         SLOT(nodeBreakLine())},
        {4, "nodeToCurve", tr("Kurve"), QString(), tr("Linie zwischen ausgewählten Knoten in Kurve umwandeln"),
         QString(), "lineToCurve", view, SLOT(nodeToCurve())},
        {4, "nodeToLine", tr("Linie"), QString(), tr("Kurve zwischen ausgewählten Knoten in Linie umwandeln"),
         QString(), "curveToLine", view, SLOT(nodeToLine())},
        {4, "nodeCurveCusp", tr("Ecke"), QString(), tr("Die ausgewählten Knoten in Ecken umwandeln"), QString(),
         "curveCusp", view, SLOT(nodeCurveCusp())},
        {4, "nodeCurveSmooth", tr("Glatt"), QString(), tr("Die ausgewählten Knoten glätten"), QString(),
         "curveSmooth", view, SLOT(nodeCurveSmooth())},
        {4, "nodeCurveSymetric", tr("Symmetrisch"), tr("Sym."), tr("Die ausgewählten Knoten symmetrisch machen"),
         QString(), "curveSymetric", view, SLOT(nodeCurveSymetric())},
        {4, "nodeMerge", tr("Verschmelzen"), QString(), tr("Die ausgewählten Polygone verschmelzen"), QString(),
         "nodeMerge", view, SLOT(nodeMerge())},
        {4, "nodeResolve", tr("Zerlegen"), QString(), tr("Die ausgewählten Polygone zerlegen"), QString(),
         "nodeResolve", view, SLOT(nodeResolve())},
        {4, "nodeConvertToPath", tr("Polygon"), QString(), tr("Die ausgewählten Elemente in Polygone umwandeln"),
         QString(), "convertToPath", view, SLOT(nodeConvertToPath())},
    };
    for (const Command &command : commands) {
        auto *action = new PvAction(command.text, m_geometryPages.at(command.page));
        // Without an icon text of its own, an action derives one from its text, so "Löschen" needs
        // none, while "Linie verbinden" is given the shorter "Linie verb.".
        if (!command.iconText.isEmpty())
            action->setIconText(command.iconText);
        action->setToolTip(command.toolTip);
        // A node command's status tip is its tool tip.
        action->setStatusTip(command.statusTip.isEmpty() ? command.toolTip : command.statusTip);
        action->setIcon(Pv::icon(QLatin1String(command.icon)));
        action->setIconVisibleInMenu(true);
        connect(action, SIGNAL(triggered()), command.receiver, command.slot);
        m_geometryActions.insert(QLatin1String(command.key), action);
    }

    // Fills a page in its layout order: a field name stands for its label and field, "|" for a
    // separator, any other name for an action or a label.
    QHash<QString, QWidget *> extras = {
        {QStringLiteral("unit0"), m_geometryUnitLabels.at(0)},
        {QStringLiteral("unit2"), m_geometryUnitLabels.at(1)},
        {QStringLiteral("unit4"), m_geometryUnitLabels.at(2)},
        {QStringLiteral("degrees1"), angleDegrees},
        {QStringLiteral("degrees4"), m_nodeDegreeLabel},
    };
    // Tries each name as a separator, a field, an action and an extra, in that order; what is left
    // is taken as the name of an icon and gets a label from createIconLabel. A misspelt name
    // therefore raises no error but ends up as an icon label. The lambda holds extras by
    // reference, so entries added between two calls are found. It returns the page's separators in
    // layout order.
    const auto fillPage = [this, &extras](int index, const QStringList &layout) {
        PvToolBar *page = m_geometryPages.at(index);
        QList<QAction *> separators;
        for (const QString &name : layout) {
            if (name == QLatin1String("|")) {
                separators.append(page->addGroup());
            } else if (PvDoubleSpinBox *field = m_geometryFields.value(name)) {
                if (QLabel *label = m_geometryLabels.value(name))
                    page->widgetActionHash(label, page->addWidget(label));
                // addWidget() wraps the widget in an action, and widgetActionHash() is handed both
                // as a pair.
                page->widgetActionHash(field, page->addWidget(field));
            } else if (PvAction *action = m_geometryActions.value(name)) {
                page->addAction(action);
            } else {
                // A missing key gives a null pointer, which is what leads to the icon label.
                QWidget *widget = extras.value(name);
                if (!widget)
                    widget = createIconLabel(page, name);
                page->widgetActionHash(widget, page->addWidget(widget));
            }
        }
        return separators;
    };
    const QString left = QStringLiteral("arrow_filled_left");
    const QString right = QStringLiteral("arrow_filled_right");
    // The two arrow names are neither fields, actions nor extras, so they become icon labels on
    // both sides of the factor, between the enlarge and reduce buttons.
    fillPage(0, {QStringLiteral("sizeX"), QStringLiteral("sizeY"), QStringLiteral("sizeWidth"),
                 QStringLiteral("sizeHeight"), QStringLiteral("unit0"), QStringLiteral("|"), QStringLiteral("sizeUp"),
                 left, QStringLiteral("sizeFactor"), right, QStringLiteral("sizeDown"), QStringLiteral("|"),
                 QStringLiteral("sizeDouble"), QStringLiteral("sizeHalf"), QStringLiteral("|"),
                 QStringLiteral("transformReset")});
    fillPage(1, {QStringLiteral("angle"), QStringLiteral("degrees1"), QStringLiteral("|"),
                 QStringLiteral("angleRotateLeft"), left, QStringLiteral("rotateStep"), right,
                 QStringLiteral("angleRotateRight"), QStringLiteral("|"), QStringLiteral("angleRotate90Left"),
                 QStringLiteral("angleRotate90Right"), QStringLiteral("|"), QStringLiteral("reflectHoriz"),
                 QStringLiteral("reflectVert"), QStringLiteral("|"), QStringLiteral("transformReset")});
    // Holding a free-rotation button turns on and on by the step.
    for (const char *key : {"angleRotateLeft", "angleRotateRight"}) {
        // This has to come after page 1 is filled, because the page has no button for an action
        // before the action was added. The cast gives null if the widget is not a button, and the
        // action then stays without repeat.
        if (auto *button = qobject_cast<QAbstractButton *>(
                m_geometryPages.at(1)->widgetForAction(m_geometryActions.value(QLatin1String(key)))))
            button->setAutoRepeat(true);
    }
    m_originBox = new PvOriginComboBox(m_geometryPages.at(2));
    // Neither a click nor the Tab key moves the keyboard focus to this box.
    m_originBox->setFocusPolicy(Qt::NoFocus);
    connect(m_originBox, &PvOriginComboBox::activatedOrigin, this, &PvMainWindow::originSetState);
    // Must stand before page 2 is filled; otherwise "origin" would be taken for an icon name.
    extras.insert(QStringLiteral("origin"), m_originBox);
    fillPage(2, {QStringLiteral("originX"), QStringLiteral("originY"), QStringLiteral("unit2"), QStringLiteral("|"),
                 QStringLiteral("origin")});
    // Both scales come first and both shears after them, although the table lists the fields in
    // another order.
    fillPage(3, {QStringLiteral("scaleX"), QStringLiteral("scaleY"), QStringLiteral("shearX"),
                 QStringLiteral("shearY"), QStringLiteral("|"), QStringLiteral("transformReset")});
    // The only page whose separators are kept. The layout has six "|", so the list holds six
    // entries: the first lies between the lengths and the arc angles, the second between the
    // angles and the node commands. Adding or moving a "|" changes what each index stands for.
    m_nodeGroupSeparators = fillPage(
        4, {QStringLiteral("nodeX"), QStringLiteral("nodeY"), QStringLiteral("nodeDeltaX"),
            QStringLiteral("nodeDeltaY"), QStringLiteral("rectWidth"), QStringLiteral("rectHeight"),
            QStringLiteral("roundRectRadius"), QStringLiteral("unit4"), QStringLiteral("|"),
            QStringLiteral("ellipseStopAngle"), QStringLiteral("ellipseStartAngle"), QStringLiteral("degrees4"),
            QStringLiteral("|"), QStringLiteral("nodeAdd"), QStringLiteral("nodeDelete"), QStringLiteral("|"),
            QStringLiteral("nodeJoin"), QStringLiteral("nodeJoinLine"), QStringLiteral("nodeBreak"),
            QStringLiteral("nodeBreakLine"), QStringLiteral("|"), QStringLiteral("nodeToCurve"),
            QStringLiteral("nodeToLine"), QStringLiteral("|"), QStringLiteral("nodeCurveCusp"),
            QStringLiteral("nodeCurveSmooth"), QStringLiteral("nodeCurveSymetric"), QStringLiteral("|"),
            QStringLiteral("nodeMerge"), QStringLiteral("nodeResolve"), QStringLiteral("nodeConvertToPath")});
}
