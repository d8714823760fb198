#include "PvTest.h"

#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvUserOptions.h"

#include <QDir>

class TestFolders : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void overrideUnlessDefaultOnly();
    void templatesFollowTheLanguage();
};

void TestFolders::cleanup()
{
    Pv::libraryDirOption.clear();
    Pv::templateDirOption.clear();
    Pv::demoDirOption.clear();
    Pv::language = QStringLiteral("system");
}

void TestFolders::overrideUnlessDefaultOnly()
{
    const QString library = Pv::libraryDir(false);
    const QString demo = Pv::demoDir(false);
    QVERIFY(library.endsWith(QDir::toNativeSeparators("/library")));
    QVERIFY(demo.endsWith(QDir::toNativeSeparators("/demo")));
    QCOMPARE(QFileInfo(library).path(), QFileInfo(demo).path());

    Pv::libraryDirOption = QStringLiteral("/daten/symbole");
    Pv::demoDirOption = QStringLiteral("/daten/demos");
    QCOMPARE(Pv::libraryDir(false), QDir::toNativeSeparators("/daten/symbole"));
    QCOMPARE(Pv::demoDir(false), QDir::toNativeSeparators("/daten/demos"));
    QCOMPARE(Pv::libraryDir(true), library);
    QCOMPARE(Pv::demoDir(true), demo);
}

void TestFolders::templatesFollowTheLanguage()
{
    Pv::language = QStringLiteral("de");
    QVERIFY(Pv::templatesDir(false).endsWith(QDir::toNativeSeparators("/templates/de")));
    Pv::language = QStringLiteral("fr");
    const QString french = Pv::templatesDir(false);
    QVERIFY(french.endsWith(QDir::toNativeSeparators("/templates/fr")));
    Pv::templateDirOption = QStringLiteral("/daten/vorlagen");
    QCOMPARE(Pv::templatesDir(false), QDir::toNativeSeparators("/daten/vorlagen"));
    QCOMPARE(Pv::templatesDir(true), french);
}

PV_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
