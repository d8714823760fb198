#include "KvUpdateDialog.h"

#include "PvUpdateUrl.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

KvUpdateDialog::Factory &factory()
{
    static KvUpdateDialog::Factory instance;
    return instance;
}

} // namespace

KvUpdateDialog::KvUpdateDialog(QWidget *parent)
    : QDialog(parent)
    , m_urlTemplate(Pv::updateUrl())
    , m_network(new QNetworkAccessManager(this))
{
    setWindowTitle(tr("Software-Updates"));
    setFixedSize(384, 284);
    auto *layout = new QVBoxLayout(this);
    m_infoLabel = new QLabel(tr("Warte auf Aktualiserungssuche..."), this);
    m_infoLabel->setWordWrap(true);
    QFont bold = m_infoLabel->font();
    bold.setBold(true);
    m_infoLabel->setFont(bold);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setWordWrap(true);
    m_checkButton = new QPushButton(tr("Prüfen"), this);
    m_checkButton->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(m_infoLabel);
    layout->addWidget(m_statusLabel, 1);
    layout->addWidget(m_checkButton, 0, Qt::AlignRight);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_checkButton, &QPushButton::clicked, this, &KvUpdateDialog::checkForUpdate);
    connect(this, &KvUpdateDialog::triggerCheck, this, &KvUpdateDialog::checkForUpdate);
}

KvUpdateDialog::~KvUpdateDialog()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

KvUpdateDialog *KvUpdateDialog::create(QWidget *parent)
{
    if (factory())
        return factory()(parent);
    return new KvUpdateDialog(parent);
}

void KvUpdateDialog::setFactory(const Factory &f)
{
    factory() = f;
}

QString KvUpdateDialog::checkUrl(const QString &urlTemplate, const QString &version)
{
    return urlTemplate.arg(QStringLiteral("x86")).arg(QStringLiteral("windows")).arg(version.split(QLatin1Char('.')).first());
}

void KvUpdateDialog::checkForUpdate()
{
    if (m_reply)
        return;
    m_checkButton->setEnabled(false);
    m_infoLabel->setText(tr("Suche nach Updates für %1...").arg(QCoreApplication::applicationName()));
    const QUrl url(checkUrl(m_urlTemplate, QCoreApplication::applicationVersion()), QUrl::TolerantMode);
    m_reply = m_network->get(QNetworkRequest(url));
    connect(m_reply, &QNetworkReply::finished, this, &KvUpdateDialog::httpFinishedCheck);
}

void KvUpdateDialog::httpFinishedCheck()
{
    QString error;
    if (m_reply) {
        error = m_reply->error() != QNetworkReply::NoError ? m_reply->errorString()
                                                           : QString::fromUtf8(m_reply->readAll()).left(200);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_checkButton->setEnabled(true);
    m_statusLabel->setText(tr("Bei der Suche nach Aktualisierungen ist ein Fehler aufgetreten (%1).").arg(error.toHtmlEscaped()));
    // The receiver may delete this dialog: nothing after the signal.
    if (!isVisible())
        emit updateAvailable(false, QString());
}
