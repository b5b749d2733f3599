// gm-skin-art [folder]
//
// Draws every picture of the skin and the busy popup's animation and writes them into the
// folder (default: the source tree's resources/pictures) as <resource name>.png and
// Loading.gif. The files are committed, so the build never needs this program; run it after
// changing the drawings. The same program on the same machine writes the same bytes again.
//
// Before a picture is saved it is checked: its size must be the one the window expects, the
// window background must be cut out by the colour key with hard edges, the key-label areas of
// the mouse picture must stay plain, the icon strip's corners transparent. A failed check
// writes nothing for that picture and makes the program exit with status 1.

#include "Checks.h"
#include "LoadingGif.h"
#include "PictureSet.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>

namespace {

using namespace skinart;

void report(const QString& text) {
    std::fprintf(stderr, "gm-skin-art: %s\n", qPrintable(text));
}

bool savePng(const QImage& drawn, const QString& path) {
    const QImage image = drawn.convertToFormat(drawn.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                       : QImage::Format_RGB32);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        report(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    // Read it back: what the window decodes must be what was drawn.
    const QImage written(path);
    if (written.convertToFormat(image.format()) != image) {
        report(QStringLiteral("%1 does not read back as drawn").arg(path));
        return false;
    }
    return true;
}

// Opens the written animation again and checks its size, frame count and endless loop.
QStringList checkGif(const QString& path) {
    QStringList problems;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (gif == nullptr)
        return {QStringLiteral("cannot open: %1").arg(QString::fromUtf8(GifErrorString(error)))};
    if (DGifSlurp(gif) != GIF_OK) {
        problems << QStringLiteral("cannot decode: %1")
                        .arg(QString::fromUtf8(GifErrorString(gif->Error)));
    } else {
        if (gif->SWidth != kLoadingWidth || gif->SHeight != kLoadingHeight)
            problems << QStringLiteral("screen %1 x %2").arg(gif->SWidth).arg(gif->SHeight);
        if (gif->ImageCount != kLoadingFrames)
            problems << QStringLiteral("%1 frames").arg(gif->ImageCount);
        bool loops = false;
        if (gif->ImageCount > 0) {
            const SavedImage& first = gif->SavedImages[0];
            for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
                const ExtensionBlock& block = first.ExtensionBlocks[i];
                const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                    std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
                    next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0)
                    loops = true;
            }
        }
        if (!loops)
            problems << QStringLiteral("no NETSCAPE2.0 extension looping forever");
    }
    DGifCloseFile(gif, &error);
    return problems;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: gm-skin-art [folder]\n");
        return 2;
    }
    const QString folder =
        argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(GM_PICTURES_DIR);
    if (!QFileInfo(folder).isDir()) {
        report(QStringLiteral("%1 is not a folder").arg(folder));
        return 1;
    }
    const QDir dir(folder);
    const std::vector<PictureEntry> set = pictureSet();

    std::vector<QString> names;
    for (const PictureEntry& entry : set)
        names.push_back(entry.name);
    names.push_back(kLoadingName);
    bool ok = true;
    for (const QString& problem : checkUniqueNames(names)) {
        report(problem);
        ok = false;
    }
    if (!ok)
        return 1;

    for (const PictureEntry& entry : set) {
        const QImage image = entry.draw();
        const QStringList problems = checkPicture(entry, image);
        if (!problems.isEmpty()) {
            for (const QString& problem : problems)
                report(QStringLiteral("%1: %2").arg(entry.name, problem));
            ok = false;
            continue;
        }
        const QString path = dir.filePath(entry.name + QStringLiteral(".png"));
        if (!savePng(image, path)) {
            ok = false;
            continue;
        }
        std::printf("%s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    }

    const QString gifPath = dir.filePath(kLoadingName + QStringLiteral(".gif"));
    const QString gifFailure = writeLoadingGif(gifPath);
    if (!gifFailure.isEmpty()) {
        report(QStringLiteral("%1: %2").arg(gifPath, gifFailure));
        ok = false;
    } else {
        const QStringList problems = checkGif(gifPath);
        for (const QString& problem : problems)
            report(QStringLiteral("%1: %2").arg(gifPath, problem));
        ok = ok && problems.isEmpty();
        if (problems.isEmpty())
            std::printf("%s (%d x %d, %d frames)\n", qPrintable(gifPath), kLoadingWidth,
                        kLoadingHeight, kLoadingFrames);
    }

    // Files of an older set that nothing draws any more.
    QSet<QString> known;
    for (const QString& name : names)
        known.insert(name.toLower());
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
        if (!known.contains(file.completeBaseName().toLower()))
            report(QStringLiteral("note: %1 is not part of the picture set").arg(file.fileName()));
    return ok ? 0 : 1;
}
