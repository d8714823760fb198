/*
 * Checks the window flags and the size that PvDialog gives the dialogs derived from it.
 * SampleDialog stacks labels of fixed size in a layout without margins or spacing, so the expected
 * size can be worked out by hand: the widest visible block plus 8 pixels, and the sum of the
 * visible heights. The tests then hide and show blocks and fit again.
 */
#include "PvTest.h"

#include "PvDialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A small settings dialog built the way every PvDialog is: frame flags, form, fit.
class SampleDialog : public PvDialog
{
public:
    // The fit comes last because it measures the finished layout, and the grip is set after the
    // frame flags because it takes one of them away again.
    SampleDialog(QWidget *parent, const QList<QSize> &blocks, bool sizeGrip)
        : PvDialog(parent)
    {
        setFixedFrame();
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (const QSize &size : blocks) {
            auto *block = new QLabel(this);
            block->setFixedSize(size);
            layout->addWidget(block);
            m_blocks.append(block);
        }
        setSizeGripEnabled(sizeGrip);
        fitForm();
    }
    QList<QLabel *> m_blocks;
};

} // namespace

class TestDialog : public QObject
{
    Q_OBJECT
private slots:
    void frameFlags_data();
    void frameFlags();
    void fitsItsLayoutPlusEightPixels();
    void shrinksAndGrowsWithItsLayout();
    void widgetWithoutLayoutIsLeftAlone();
};

void TestDialog::frameFlags_data()
{
    QTest::addColumn<bool>("sizeGrip");
    QTest::addColumn<int>("flags");
    // Title bar, system menu and close button, no "?" button; the fixed-size hint goes with a grip.
    QTest::newRow("fixed") << false << 0x08003103;
    // Only the bit 0x100 differs from the row above.
    QTest::newRow("size grip") << true << 0x08003003;
}

void TestDialog::frameFlags()
{
    QFETCH(bool, sizeGrip);
    QFETCH(int, flags);
    QWidget parent;
    SampleDialog dialog(&parent, {QSize(300, 200)}, sizeGrip);
    QCOMPARE(int(dialog.windowFlags()), flags);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(int(PvDialog::FixedFrameFlags), 0x08003103);
    QCOMPARE(dialog.parentWidget(), &parent);
}

void TestDialog::fitsItsLayoutPlusEightPixels()
{
    SampleDialog dialog(nullptr, {QSize(300, 200)}, false);
    QCOMPARE(dialog.size(), QSize(308, 200));
    QCOMPARE(dialog.minimumSize(), QSize(308, 200));
    // Shown, a fixed dialog keeps exactly that size.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(308, 200));
}

void TestDialog::shrinksAndGrowsWithItsLayout()
{
    SampleDialog dialog(nullptr, {QSize(300, 100), QSize(200, 60)}, true);
    // The width is max(300, 200) + 8 = 308 and the height 100 + 60 = 160. With the first block
    // hidden, 208 by 60 remain.
    QCOMPARE(dialog.size(), QSize(308, 160));
    dialog.m_blocks.at(0)->hide();
    PvDialog::fitToLayout(&dialog);
    QCOMPARE(dialog.size(), QSize(208, 60));
    // The minimum has to shrink as well, otherwise it would hold the dialog at its former size.
    QCOMPARE(dialog.minimumSize(), QSize(208, 60));
    dialog.m_blocks.at(0)->show();
    PvDialog::fitToLayout(&dialog);
    QCOMPARE(dialog.size(), QSize(308, 160));
}

void TestDialog::widgetWithoutLayoutIsLeftAlone()
{
    QWidget widget;
    widget.resize(123, 45);
    widget.setMinimumSize(20, 10);
    PvDialog::fitToLayout(&widget);
    QCOMPARE(widget.size(), QSize(123, 45));
    QCOMPARE(widget.minimumSize(), QSize(20, 10));
    // A null widget is accepted; the test passes if the call returns.
    PvDialog::fitToLayout(nullptr);
}

PV_TEST_MAIN(TestDialog)
#include "tst_dialog.moc"
