/*
 * Answers the questions about the system from QSysInfo and the process environment. Nothing is
 * cached between calls except the two name tables that turn a processor name into a bit width.
 */
#include "OS_information_linux.h"

#include <QSet>
#include <QSysInfo>

QString OS_information_linux::os_name()
{
    return QSysInfo::prettyProductName();
}

QString OS_information_linux::architectureText(const QString &cpuArchitecture)
{
    // Built once, on the first call. Names must match exactly, case included: "arm64" gives "64
    // Bit", while "arm" is found only in the second table.
    static const QSet<QString> bits64{
        QStringLiteral("x86_64"), QStringLiteral("arm64"), QStringLiteral("ia64"),
        QStringLiteral("mips64"), QStringLiteral("power64"), QStringLiteral("riscv64"),
        QStringLiteral("s390x"), QStringLiteral("sparcv9"), QStringLiteral("loongarch64")};
    static const QSet<QString> bits32{
        QStringLiteral("i386"), QStringLiteral("arm"), QStringLiteral("mips"),
        QStringLiteral("power"), QStringLiteral("riscv32"), QStringLiteral("s390"),
        QStringLiteral("sparc"), QStringLiteral("bfin"), QStringLiteral("sh"),
        QStringLiteral("wasm")};
    if (bits64.contains(cpuArchitecture))
        return QStringLiteral("64 Bit");
    if (bits32.contains(cpuArchitecture))
        return QStringLiteral("32 Bit");
    return QStringLiteral("Unknown Architecture");
}

QString OS_information_linux::get_computer_architecture()
{
    return architectureText(QSysInfo::currentCpuArchitecture());
}

QString OS_information_linux::user_name()
{
    const QString user = qEnvironmentVariable("USER");
    // An unset variable reads as an empty string, so an unset and an empty USER both fall back.
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString OS_information_linux::computer_name()
{
    return QSysInfo::machineHostName();
}
