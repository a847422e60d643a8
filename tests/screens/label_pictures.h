#pragma once

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace vorda::testing {

// A printed label: the symbol of the format holding text, drawn black on white with its
// quiet zone, about width x height pixels (square symbols take the smaller side).
inline QImage labelPicture(ZXing::BarcodeFormat format, const QString &text, int width, int height)
{
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(format).setMargin(10).encode(text.toStdString(), width, height);
    const auto matrix = ZXing::ToMatrix<uint8_t>(bits);
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y)
        std::memcpy(image.scanLine(y), matrix.data() + qsizetype(y) * matrix.width(), size_t(matrix.width()));
    return image;
}

// What a camera sees: a grey surface of the size with the labels on it, each at its
// place, turned by its angle in degrees.
struct PlacedLabel {
    QImage label;
    QPoint at;
    int angle = 0;
};
inline QImage cameraPicture(QSize size, const QList<PlacedLabel> &labels)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0x8a, 0x86, 0x80));
    QPainter painter(&picture);
    for (const PlacedLabel &placed : labels)
        painter.drawImage(placed.at, placed.angle ? placed.label.transformed(QTransform().rotate(placed.angle)) : placed.label);
    return picture;
}

// Light sensor noise: each pixel moved by up to amount either way, the same every run.
inline QImage withNoise(QImage picture, int amount)
{
    QRandomGenerator random(42);
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int shift = random.bounded(-amount, amount + 1);
            const int grey = std::clamp(qGray(line[x]) + shift, 0, 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return picture;
}

// The frame a camera hands over, in a format cameras give.
inline QVideoFrame videoFrameOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(rgb.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), rgb.constScanLine(y), size_t(rgb.width()) * 4);
    frame.unmap();
    return frame;
}

} // namespace vorda::testing
