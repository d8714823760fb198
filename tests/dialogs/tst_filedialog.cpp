#include "PvTest.h"

#include "PvFileDialog.h"
#include "PvFolders.h"
#include "PvUserOptions.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Runs `handle` on the file dialog as soon as it waits modally.
void whenShown(const std::function<void(QFileDialog *)> &handle)
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        handle(dialog);
    });
    timer->start();
}

QUrl named(const QString &folder, const QString &name)
{
    QUrl url = QUrl::fromLocalFile(folder);
    url.setUserInfo(name);
    return url;
}

QString standard(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cancelledGivesNothing();
    void chosenFileGivesItsAbsolutePath();
    void nativeOptionHandsOverToQt();
    void saveDialog_data();
    void saveDialog();
    void responderAnswersInsteadOfTheUser();
    void places_data();
    void places();
    void sidebarIsInstalled();

private:
    QTemporaryDir m_dir;
};

void TestFileDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile file(m_dir.filePath("bild.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFileDialog::cleanup()
{
    Pv::useNativeFileDialog = false;
    Pv::libraryDirOption.clear();
    Pv::templateDirOption.clear();
    Pv::demoDirOption.clear();
}

void TestFileDialog::cancelledGivesNothing()
{
    bool shown = false;
    whenShown([&](QFileDialog *dialog) {
        shown = true;
        dialog->reject();
    });
    const QString chosen = PvFileDialog::getOpenFileName(nullptr, "Bild öffnen", m_dir.path(),
                                                         "Bilder (*.png)", {}, 31);
    QVERIFY(shown);
    QVERIFY(chosen.isEmpty());
}

void TestFileDialog::chosenFileGivesItsAbsolutePath()
{
    QString title;
    QString folder;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    bool readOnly = false;
    bool ours = false;
    whenShown([&](QFileDialog *dialog) {
        ours = qobject_cast<PvFileDialog *>(dialog);
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        acceptMode = dialog->acceptMode();
        readOnly = dialog->testOption(QFileDialog::ReadOnly);
        dialog->selectFile(m_dir.filePath("bild.png"));
        static_cast<QDialog *>(dialog)->accept(); // the file dialog checks the choice
    });
    const QString chosen = PvFileDialog::getOpenFileName(
            nullptr, "Bild öffnen", m_dir.path(), "Bilder (*.png *.jpg);;Alle Dateien (*)",
            QFileDialog::ReadOnly, 31);
    QVERIFY(ours);
    QCOMPARE(chosen, QFileInfo(m_dir.filePath("bild.png")).absoluteFilePath());
    QCOMPARE(title, QStringLiteral("Bild öffnen"));
    QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(filters, QStringList({"Bilder (*.png *.jpg)", "Alle Dateien (*)"}));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(acceptMode, QFileDialog::AcceptOpen);
    QVERIFY(readOnly);
}

void TestFileDialog::nativeOptionHandsOverToQt()
{
    // Without a platform dialog Qt shows its own plain QFileDialog: not ours, no places.
    Pv::useNativeFileDialog = true;
    const QMetaObject *shown = nullptr;
    QString title;
    whenShown([&](QFileDialog *dialog) {
        shown = dialog->metaObject();
        title = dialog->windowTitle();
        dialog->reject();
    });
    const QString chosen = PvFileDialog::getOpenFileName(nullptr, "Bild öffnen", m_dir.path(),
                                                         "Bilder (*.png)", {}, 31);
    QCOMPARE(shown, &QFileDialog::staticMetaObject);
    QCOMPARE(title, QStringLiteral("Bild öffnen"));
    QVERIFY(chosen.isEmpty());
}

void TestFileDialog::saveDialog_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("name");
    QTest::newRow("a file") << "plan.plv" << "plan.plv";
    QTest::newRow("a folder alone") << "/" << "";
}

void TestFileDialog::saveDialog()
{
    QFETCH(QString, proposed);
    QFETCH(QString, name);
    QString title;
    QString shownFolder;
    QString typed;
    QStringList filters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QList<QUrl> places;
    whenShown([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        acceptMode = dialog->acceptMode();
        places = dialog->sidebarUrls();
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            typed = edit->text();
        dialog->selectFile(QStringLiteral("neu"));
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString chosen = PvFileDialog::getSaveFileName(nullptr, QStringLiteral("Speichern unter"),
                                                         m_dir.path() + QLatin1Char('/') + proposed, nullptr, {});
    QCOMPARE(title, QStringLiteral("Speichern unter"));
    QCOMPARE(acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(filters, QStringList(QStringLiteral("Plenvo 2 (*.plv)")));
    QCOMPARE(places, PvFileDialog(nullptr, 239).sidebarUrls());
    QCOMPARE(shownFolder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(typed, name);
    // A name typed without suffix gets the native one.
    QCOMPARE(chosen, QDir(m_dir.path()).absoluteFilePath(QStringLiteral("neu.plv")));
}

void TestFileDialog::responderAnswersInsteadOfTheUser()
{
    QList<PvFileDialog::Request> asked;
    PvFileDialog::setResponder([&](const PvFileDialog::Request &request) {
        asked.append(request);
        return QStringLiteral("/plan.plv");
    });
    const QString opened = PvFileDialog::getOpenFileName(nullptr, "Öffnen", "/daten", "Bilder (*.png)", {}, 31);
    const QString saved = PvFileDialog::getSaveFileName(nullptr, "Speichern unter", "/daten/a.plv", nullptr, {});
    PvFileDialog::setResponder(PvFileDialog::Responder());
    QCOMPARE(opened, QStringLiteral("/plan.plv"));
    QCOMPARE(saved, QStringLiteral("/plan.plv"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).mode, QFileDialog::AcceptOpen);
    QCOMPARE(asked.at(0).path, QStringLiteral("/daten"));
    QCOMPARE(asked.at(0).places, 31);
    QCOMPARE(asked.at(1).mode, QFileDialog::AcceptSave);
    QCOMPARE(asked.at(1).filter, QStringLiteral("Plenvo 2 (*.plv)"));
    QCOMPARE(asked.at(1).places, 239);
}

void TestFileDialog::places_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QList<QUrl>>("urls");
    const QString home = standard(QStandardPaths::HomeLocation);
    const QString documents = standard(QStandardPaths::DocumentsLocation);
    const QString desktop = standard(QStandardPaths::DesktopLocation);
    const QString pictures = standard(QStandardPaths::PicturesLocation);
    const QUrl computer(QStringLiteral("file:"));
    QTest::newRow("none") << 0 << QList<QUrl>();
    QTest::newRow("picture dialog") << 31
                                    << QList<QUrl>({computer, QUrl::fromLocalFile(home),
                                                    named(documents, "Dokumente"),
                                                    named(desktop, "Desktop"),
                                                    named(pictures, "Bilder")});
    QTest::newRow("library dock") << 47
                                  << QList<QUrl>({computer, QUrl::fromLocalFile(home),
                                                  named(documents, "Dokumente"),
                                                  named(desktop, "Desktop"),
                                                  named("/lib/symbole", "PV - Bibliotheken")});
    QTest::newRow("product folders") << 224
                                     << QList<QUrl>({named("/lib/symbole", "PV - Bibliotheken"),
                                                     named("/lib/vorlagen", "PV - Vorlagen"),
                                                     named("/lib/demos", "PV - Demos")});
    QTest::newRow("high bits ignored") << (256 | 512 | 2) << QList<QUrl>({QUrl::fromLocalFile(home)});
}

void TestFileDialog::places()
{
    QFETCH(int, places);
    QFETCH(QList<QUrl>, urls);
    Pv::libraryDirOption = "/lib/symbole";
    Pv::templateDirOption = "/lib/vorlagen";
    Pv::demoDirOption = "/lib/demos";
    QCOMPARE(PvFileDialog::placeUrls(places), urls);
}

void TestFileDialog::sidebarIsInstalled()
{
    QCOMPARE(PvFileDialog(nullptr, 0).sidebarUrls(), QList<QUrl>());
    // Qt's sidebar keeps the folders; it has no use for the names.
    const QList<QUrl> urls = PvFileDialog(nullptr, 3).sidebarUrls();
    QCOMPARE(urls, QList<QUrl>({QUrl(QStringLiteral("file:")),
                                QUrl::fromLocalFile(standard(QStandardPaths::HomeLocation))}));
}

PV_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
