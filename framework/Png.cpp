/*
 * Both functions pin the format to PNG before asking the reader for anything; PngSize returns no
 * pixels, just the dimensions.
 */
#include "Png.h"

#include <QImageReader>

namespace {
void OnlyBuiltIn(QImageReader& reader)
{
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}
} // namespace

QImage ReadPng(const QString& path)
{
    QImageReader reader(path);
    OnlyBuiltIn(reader);
    return reader.read();
}

QSize PngSize(const QString& path)
{
    QImageReader reader(path);
    OnlyBuiltIn(reader);
    return reader.size();
}
