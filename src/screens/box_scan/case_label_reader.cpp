/*
 * Converts a picture to 8-bit grey and lets ZXing find the symbols in it, keeping the valid ones.
 */
#include "case_label_reader.h"

#include <ZXing/ReadBarcode.h>

namespace vorda {

QStringList readCaseLabels(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // The view only points into the grey image, which must outlive it. QImage pads rows to 4
    // bytes, so a width of 641 has 644 bytes per row.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    QStringList values;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            values.append(QString::fromStdString(result.text()));
    }
    return values;
}

} // namespace vorda
