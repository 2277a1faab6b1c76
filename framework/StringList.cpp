#include "StringList.h"

#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

const QString& TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    return FLines[index];
}

void TStringList::SetStrings(int index, const QString& value)
{
    Strings(index);
    FLines[index] = value;
}

int TStringList::Add(const QString& line)
{
    FLines.append(line);
    return Count() - 1;
}

QString TStringList::Text() const
{
    QString out;
    for (const QString& line : FLines) {
        out += line;
        out += QStringLiteral("\r\n");
    }
    return out;
}

void TStringList::SetText(const QString& text)
{
    FLines.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        FLines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        FLines.append(text.mid(start));
}

void TStringList::LoadFromFile(const QString& fileName, qint64 maxBytes)
{
    auto fail = [&](const QString& reason) {
        return EFOpenError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileName, reason));
    };
    std::error_code ec;
    const std::filesystem::path path(fileName.toStdU16String());
    const auto status = std::filesystem::status(path, ec);
    if (fileName.isEmpty() || !std::filesystem::exists(status))
        throw fail(QStringLiteral("o arquivo não existe."));
    if (std::filesystem::is_directory(status))
        throw fail(QStringLiteral("é uma pasta, não um arquivo."));
    if (!std::filesystem::is_regular_file(status))
        throw fail(QStringLiteral("não é um arquivo comum."));
    QFile file(fileName);
    // Qt reports a refused read as a plain OpenError with an English text.
    if (!file.open(QIODevice::ReadOnly))
        throw fail(!QFileInfo(fileName).isReadable() ? QStringLiteral("sem permissão de leitura.")
                                                     : QStringLiteral("não pôde ser lido (%1).").arg(file.errorString()));
    if (maxBytes >= 0 && file.size() > maxBytes)
        throw fail(QStringLiteral("é grande demais (%1 bytes; o limite é %2).").arg(file.size()).arg(maxBytes));
    // Read one byte past the limit: a file that grows while we read is still caught.
    const QByteArray bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fail(file.errorString());
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        throw fail(QStringLiteral("é grande demais (o limite é %1 bytes).").arg(maxBytes));
    SetText(QString::fromLatin1(bytes));
}

void TStringList::SaveToFile(const QString& fileName) const
{
    // Written beside the target and renamed over it only once complete, so a failed save
    // (full disk, lost rights) leaves any file that was there intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = Text().toLatin1();
    // commit() misses a short write in its own final flush (a full disk) and would put the
    // truncated file in place of the old one; flushing first catches it.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw EFCreateError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
}
