#pragma once
// An ordered list of text lines. Files are read with any line end (CR LF, lone CR, lone
// LF; the last line needs none) and written with CR LF after every line, one byte per
// character.

#include <QString>
#include <QStringList>

class TStringList {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    // Raises EStringListError for an index outside 0 .. Count - 1.
    const QString& Strings(int index) const;
    const QString& operator[](int index) const { return Strings(index); }
    int Add(const QString& line);
    void Clear() { FLines.clear(); }
    void Assign(const TStringList& other) { FLines = other.FLines; }
    // All lines, each followed by CR LF.
    QString Text() const;
    void SetText(const QString& text);

    // Raise EFOpenError / EFCreateError with a message naming the file and the reason.
    // Only regular files are read (a pipe or a device could block or never end), and
    // none larger than maxBytes when that is not negative. Bytes are read as Latin-1; a
    // UTF-8 byte-order mark at the very start is skipped.
    void LoadFromFile(const QString& fileName, qint64 maxBytes = -1);
    void SaveToFile(const QString& fileName) const;

    friend bool operator==(const TStringList&, const TStringList&) = default;

private:
    QStringList FLines;
};
