// The BMP form the board painter accepts: 24 bits a pixel, uncompressed, a 14-byte file
// header and a 40-byte information header, pixels from offset 54, rows bottom-up and
// padded to four bytes.
#pragma once

#include <QByteArray>

class QImage;

// Alpha, if any, is dropped: pictures keyed on a colour are flattened before this.
QByteArray EncodeBmp24(const QImage& image);
