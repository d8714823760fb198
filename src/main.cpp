#include <QApplication>
#include <QLabel>

// Start-up proper (settings, translator, main window) lives in the application shell;
// until it exists the executable only shows that it runs.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.3"));
    QLabel label(QStringLiteral("Plenvo"));
    label.resize(400, 200);
    label.show();
    return app.exec();
}
