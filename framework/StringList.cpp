#include "StringList.h"

#include "Exceptions.h"
#include "Files.h"

const QString& TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    return FLines[index];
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
        // CR LF counts as one line end: without this skip, "a\r\nb" would give an empty line
        // between a and b.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last line end is a line too, but "a\n" gives one line, not a second empty
    // one.
    if (start < n)
        FLines.append(text.mid(start));
}

void TStringList::LoadFromFile(const QString& fileName, qint64 maxBytes)
{
    const TFileContents contents = ReadRegularFile(fileName, maxBytes);
    if (contents.Error != TReadError::None)
        throw EFOpenError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                              .arg(fileName, ReadErrorText(contents, maxBytes)));
    // The byte-order mark some editors start a file with is no part of the text.
    const qsizetype start = contents.Bytes.startsWith(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    SetText(QString::fromLatin1(contents.Bytes.constData() + start, contents.Bytes.size() - start));
}

void TStringList::SaveToFile(const QString& fileName) const
{
    const QString reason = WriteFileAtomically(fileName, Text().toLatin1());
    if (!reason.isEmpty())
        throw EFCreateError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, reason));
}
