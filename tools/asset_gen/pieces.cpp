// The piece strips: one row of 28 square cells, the 14 pieces then 14 unused white cells,
// on white, which the board painter leaves out.
#include <QPainter>

#include <array>

#include "asset_writer.h"
#include "assets.h"
#include "drawing.h"
#include "piece_face.h"

namespace {

constexpr int kCell = 128;
constexpr int kCells = 28;
constexpr QRgb kWhite = 0xffffffffu;
// The board colour the pieces' edge pixels blend into.
constexpr QRgb kBoardTone = 0xffcf9f62u;

// In the painter's cell order: king, advisor, elephant, chariot, horse, cannon, pawn.
constexpr std::array<const char16_t*, 7> kRedNames = {u"帥", u"仕", u"相", u"俥", u"傌", u"炮", u"兵"};
constexpr std::array<const char16_t*, 7> kBlackNames = {u"將", u"士", u"象", u"車", u"馬", u"砲", u"卒"};

QImage PieceStrip(const PieceLook& look) {
  QImage drawing = Canvas(kCell * kCells, kCell);
  QPainter painter(&drawing);
  for (int i = 0; i < 14; ++i) {
    const bool red = i < 7;
    const auto name = QString::fromUtf16(red ? kRedNames[i] : kBlackNames[i - 7]);
    DrawPiece(painter, QRectF(i * kCell, 0, kCell, kCell), name, red, look);
  }
  painter.end();
  return KeyOnColour(drawing, kWhite, kBoardTone);
}

}  // namespace

void WritePieceSets(const AssetWriter& out) {
  out.Image("img/piece/default.bmp", PieceStrip(IvoryLook()));
  out.Image("img/piece/wood.bmp", PieceStrip(WoodLook()));
}
