#include "widgets/SkinImages.h"

#include "skin/EmbeddedResources.h"
#include "skin/PngImage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

namespace gm {

namespace {

// A PNG file starts with its 8-byte signature and the IHDR chunk: 4 bytes of length, "IHDR",
// then the width and the height, each 4 bytes, most significant first.
constexpr std::array<std::uint8_t, 16> kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kHeaderLength = 24;

int bigEndian31(std::span<const std::uint8_t> bytes) {
    // PNG sizes are at most 2^31 - 1.
    return static_cast<int>(std::uint32_t{bytes[0] & 0x7Fu} << 24 | std::uint32_t{bytes[1]} << 16 |
                            std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]});
}

void freeDecoded(void* decoded) {
    delete static_cast<Argb32Image*>(decoded);
}

// Tiles cut at build time, by picture name.
QHash<QString, std::span<const std::uint8_t>>& packedPictures() {
    static QHash<QString, std::span<const std::uint8_t>> packed;
    return packed;
}

// The packed tiles of a picture, or a null picture when it has none or they do not unpack.
TiledPicture unpackedPicture(const QString& name) {
    const auto found = packedPictures().find(name);
    if (found == packedPictures().end())
        return {};
    TiledPicture picture = TiledPicture::fromPacked(found.value());
    if (picture.isNull()) {
        qWarning("skin picture %s: its built-in tiles are damaged; decoding it", qPrintable(name));
        packedPictures().erase(found);
    }
    return picture;
}

QHash<QString, TiledPicture>& tiledCache() {
    static QHash<QString, TiledPicture> cache;
    return cache;
}

QHash<QString, QPixmap>& pixmapCache() {
    static QHash<QString, QPixmap> cache;
    // Pixmaps must go before the application object does.
    static const bool cleared = [] {
        qAddPostRoutine([] { pixmapCache().clear(); });
        return true;
    }();
    (void)cleared;
    return cache;
}

std::atomic<int>& decodeCount() {
    static std::atomic<int> count{0};
    return count;
}

} // namespace

QImage skinImage(const QString& name) {
    decodeCount().fetch_add(1, std::memory_order_relaxed);
    auto decoded = decodePngResourceArgb32(name.toStdString());
    if (!decoded.ok()) {
        qWarning("skin picture %s: %s", qPrintable(name), decoded.error().c_str());
        return {};
    }
    // The image takes over the decoder's buffer instead of copying it. A picture without alpha
    // is already in the format its pixmap keeps.
    auto* argb = new Argb32Image(std::move(decoded).value());
    return QImage(argb->bytes.data(), argb->width, argb->height,
                  static_cast<qsizetype>(argb->stride),
                  argb->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32, freeDecoded, argb);
}

QPixmap skinPixmap(const QString& name) {
    QHash<QString, QPixmap>& cache = pixmapCache();
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return found.value();
    // Tiles cut at build time need no decoding; a picture that fails to decode is remembered as
    // null, so it warns once.
    const TiledPicture packed = unpackedPicture(name);
    const QPixmap pixmap = QPixmap::fromImage(packed.isNull() ? skinImage(name) : packed.toImage());
    cache.insert(name, pixmap);
    return pixmap;
}

TiledPicture skinTiledPicture(const QString& name) {
    QHash<QString, TiledPicture>& cache = tiledCache();
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return found.value();
    TiledPicture picture = unpackedPicture(name);
    if (picture.isNull())
        picture = TiledPicture(skinImage(name));
    cache.insert(name, picture);
    return picture;
}

void addPackedSkinPicture(const QString& name, std::span<const std::uint8_t> packed) {
    packedPictures().insert(name, packed);
}

QSize skinPictureSize(const QString& name) {
    const QHash<QString, QPixmap>& cache = pixmapCache();
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return found.value().size();
    if (const auto found = tiledCache().constFind(name); found != tiledCache().constEnd())
        return found.value().size();
    const auto bytes = findResource(name.toStdString());
    if (!bytes || bytes->size() < kHeaderLength ||
        !std::equal(kPngStart.begin(), kPngStart.end(), bytes->begin()))
        return skinPixmap(name).size(); // not a plain PNG: let the decoder judge it
    return {bigEndian31(bytes->subspan(kWidthAt, 4)), bigEndian31(bytes->subspan(kHeightAt, 4))};
}

void releaseUnusedSkinPixmaps() {
    QHash<QString, QPixmap>& cache = pixmapCache();
    // A pixmap whose pixels nothing else shares is shown nowhere; a null one is a remembered
    // failure and costs nothing.
    cache.removeIf([](const QHash<QString, QPixmap>::iterator entry) {
        return !entry.value().isNull() && entry.value().isDetached();
    });
    tiledCache().removeIf([](const QHash<QString, TiledPicture>::iterator entry) {
        return !entry.value().isNull() && !entry.value().isShared();
    });
}

int skinDecodeCount() {
    return decodeCount().load(std::memory_order_relaxed);
}

int skinPixmapCacheSize() {
    return static_cast<int>(pixmapCache().size() + tiledCache().size());
}

} // namespace gm
