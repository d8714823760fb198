/*
 * Compares the icons of a style built on top of another with those of a plain style made by the
 * factory, size by size and pixel by pixel. One test asks the style directly, for either layout
 * direction. The other installs it for the whole application and looks at the button a tool bar
 * makes for itself.
 */
#include "PvTest.h"

#include "PvApplicationStyle.h"

#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <memory>

class TestApplicationStyle : public QObject
{
    Q_OBJECT
private slots:
    void iconsAreTheBaseStyles_data();
    void iconsAreTheBaseStyles();
    void toolBarsGetTheOverflowIcon();
};

// The overflow icons, read late, hold the base style's pictures for either direction; every
// other icon is the base style's own.
void TestApplicationStyle::iconsAreTheBaseStyles_data()
{
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<int>("direction");
    QTest::newRow("horizontal overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::LeftToRight);
    QTest::newRow("horizontal overflow, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::RightToLeft);
    QTest::newRow("vertical overflow") << int(QStyle::SP_ToolBarVerticalExtensionButton) << int(Qt::LeftToRight);
    QTest::newRow("another icon") << int(QStyle::SP_DialogOpenButton) << int(Qt::LeftToRight);
}

void TestApplicationStyle::iconsAreTheBaseStyles()
{
    QFETCH(int, pixmap);
    QFETCH(int, direction);
    PvApplicationStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // A separate Fusion instance, so the expected icon never passes through the style under test.
    std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.direction = Qt::LayoutDirection(direction);
    const QIcon icon = style.standardIcon(QStyle::StandardPixmap(pixmap), &option);
    const QIcon expected = reference->standardIcon(QStyle::StandardPixmap(pixmap), &option);
    // Two null icons would have equal, empty size lists and the loop would compare nothing, so
    // null is ruled out first.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (const QSize &size : expected.availableSizes())
        QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
}

void TestApplicationStyle::toolBarsGetTheOverflowIcon()
{
    QStyle *previous = QApplication::style();
    // Read before the wrapping style is installed; the factory needs this name to build the
    // unwrapped reference.
    const QString name = previous->objectName();
    QApplication::setStyle(new PvApplicationStyle(previous));
    // Created after setStyle(), because the bar's constructor already makes the overflow button
    // and takes its icon from the current style.
    QToolBar bar;
    auto *button = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(button);
    std::unique_ptr<QStyle> reference(QStyleFactory::create(name));
    QStyleOption option;
    option.initFrom(button);
    const QIcon expected = reference->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    QCOMPARE(button->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
}

PV_TEST_MAIN(TestApplicationStyle)
#include "tst_applicationstyle.moc"
