#include "EmbeddedTiles.h"

#include "Exceptions.h"

#include <QResource>

TEmbeddedTiles::TEmbeddedTiles(const QString& path)
{
    // Stored uncompressed, the resource is read where the program was loaded: only the
    // pages of the tiles decoded are ever touched.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        FBytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(FBytes.constData());
    const auto size = static_cast<std::size_t>(FBytes.size());
    if (!tiles::LooksLikeTiles(data, size) || !tiles::ReadHeader(data, size, FHeader))
        throw Exception(QStringLiteral("Imagem não encontrada nos recursos do programa: %1").arg(path));
}

bool TEmbeddedTiles::DecodeTile(int index, std::uint32_t* out, int stride) const
{
    return tiles::DecodeTile(reinterpret_cast<const std::uint8_t*>(FBytes.constData()),
        static_cast<std::size_t>(FBytes.size()), index, out, stride);
}
