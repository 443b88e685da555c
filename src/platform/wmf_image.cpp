/*
 * Recognises Windows metafiles and renders them to a QImage by letting libwmf play the records
 * into QPainter. readWmf() creates the player, which calls deviceFunctions() to install the
 * drawing callbacks, then scans the file for its bounds and plays it. The callbacks reach the
 * painter through the Device behind `user_data`, so `dev.p` must be set before wmf_play(). They
 * draw in the picture's own coordinates; the painter's transform maps these to image pixels.
 */
#include "platform/wmf_image.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>

#include "platform/codec1252.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
}

namespace platform {

namespace {

// Bounds the memory of one picture: 4000 x 4000 pixels at 4 bytes each is 64 million bytes.
constexpr int kMaxSide = 4000;

struct Device {
  QPainter* p = nullptr;
};

Device& device(wmfAPI* api) { return *static_cast<Device*>(api->user_data); }

QColor colour(const wmfRGB& c) { return QColor(c.r, c.g, c.b); }

QPen penOf(const wmfDC* dc) {
  const wmfPen* pen = dc->pen;
  if (!pen) return QPen(Qt::black);
  const int style = pen->lopnStyle & PS_STYLE_MASK;
  if (style == PS_NULL) return QPen(Qt::NoPen);
  QPen out(colour(pen->lopnColor));
  // A cosmetic pen ignores the painter's scale, so a thin line stays one pixel wide when a large
  // picture is drawn small. Wider pens are in picture units and scale with the rest.
  if (pen->width <= 1.0) {
    out.setCosmetic(true);
    out.setWidthF(1.0);
  } else {
    out.setWidthF(pen->width);
  }
  switch (style) {
    case PS_DASH: out.setStyle(Qt::DashLine); break;
    case PS_DOT: out.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: out.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: out.setStyle(Qt::DashDotDotLine); break;
    default: break;
  }
  return out;
}

QBrush brushOf(const wmfDC* dc) {
  const wmfBrush* b = dc->brush;
  if (!b || b->lbStyle == BS_NULL) return Qt::NoBrush;
  if (b->lbStyle == BS_HATCHED) {
    static const Qt::BrushStyle hatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                           Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // The hatch number indexes the table directly, so a number past its six entries falls back to
    // a solid fill.
    return QBrush(colour(b->lbColor), b->lbHatch < 6 ? hatch[b->lbHatch] : Qt::SolidPattern);
  }
  return QBrush(colour(b->lbColor));
}

// The painter is shared by all callbacks and keeps its state between them, so pen and brush are
// both set each time. Without `fill` the brush is cleared, or an open line could be filled with
// the last shape's brush.
void useDc(QPainter& p, const wmfDC* dc, bool fill) {
  p.setPen(penOf(dc));
  p.setBrush(fill ? brushOf(dc) : QBrush(Qt::NoBrush));
}

QPointF at(const wmfD_Coord& c) { return QPointF(c.x, c.y); }
// Normalized because the corners may come in either order; arc() relies on a width and height that
// are not negative.
QRectF box(const wmfD_Coord& tl, const wmfD_Coord& br) { return QRectF(at(tl), at(br)).normalized(); }

// The angle (degrees, counter-clockwise as the picture shows it) of a point given from the
// centre of an ellipse of radii rx, ry.
double angleOf(const wmfD_Coord& rel, double rx, double ry) {
  // Dividing by the radii turns the point into the angle Qt uses on an ellipse: with rx 100 and ry
  // 50, the point (100, -50) gives atan2(1, 1), 45 degrees. y is negated because it grows
  // downwards, and the 1e-9 keeps a flat ellipse from dividing by zero.
  return std::atan2(-rel.y / std::max(ry, 1e-9), rel.x / std::max(rx, 1e-9)) * 180.0 / M_PI;
}

// Pie, chord or arc: 0, 1 or 2.
void arc(wmfAPI* api, wmfDrawArc_t* a, int kind) {
  QPainter& p = *device(api).p;
  const QRectF r = box(a->TL, a->BR);
  const double rx = r.width() / 2, ry = r.height() / 2;
  const double start = angleOf(a->start, rx, ry);
  double span = angleOf(a->end, rx, ry) - start;
  // The arc runs counter-clockwise from start to end, so the span must be positive: from 90 to 0
  // gives -90, which becomes 270. Equal angles give 0 and so the full ellipse.
  if (span <= 0) span += 360;
  QPainterPath path;
  // A pie starts at the centre, so arcTo() adds the first radius and closing the path adds the
  // second. A chord starts on the curve itself, so closing it joins the two ends with a straight
  // line.
  if (kind == 0) path.moveTo(r.center());
  else path.arcMoveTo(r, start);
  path.arcTo(r, start, span);
  if (kind != 2) path.closeSubpath();
  useDc(p, a->dc, kind != 2);
  p.drawPath(path);
}

void drawPie(wmfAPI* api, wmfDrawArc_t* a) { arc(api, a, 0); }
void drawChord(wmfAPI* api, wmfDrawArc_t* a) { arc(api, a, 1); }
void drawArc(wmfAPI* api, wmfDrawArc_t* a) { arc(api, a, 2); }

void drawEllipse(wmfAPI* api, wmfDrawArc_t* a) {
  QPainter& p = *device(api).p;
  useDc(p, a->dc, true);
  p.drawEllipse(box(a->TL, a->BR));
}

void drawLine(wmfAPI* api, wmfDrawLine_t* l) {
  QPainter& p = *device(api).p;
  useDc(p, l->dc, false);
  p.drawLine(at(l->from), at(l->to));
}

QPolygonF polygon(const wmfD_Coord* pt, int count) {
  QPolygonF out;
  for (int i = 0; i < count; ++i) out << at(pt[i]);
  return out;
}

void polyLine(wmfAPI* api, wmfPolyLine_t* l) {
  QPainter& p = *device(api).p;
  useDc(p, l->dc, false);
  p.drawPolyline(polygon(l->pt, l->count));
}

Qt::FillRule fillRule(const wmfDC* dc) { return dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

void drawPolygon(wmfAPI* api, wmfPolyLine_t* l) {
  QPainter& p = *device(api).p;
  useDc(p, l->dc, true);
  p.drawPolygon(polygon(l->pt, l->count), fillRule(l->dc));
}

// All polygons go into one path so that the fill rule works across them: under odd-even filling, a
// square inside another leaves a hole. Drawn one by one, the inner square would be filled as well.
void drawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* pp) {
  QPainter& p = *device(api).p;
  QPainterPath path;
  path.setFillRule(fillRule(pp->dc));
  for (int i = 0; i < pp->npoly; ++i) {
    QPolygonF poly = polygon(pp->pt[i], pp->count[i]);
    // addPolygon() leaves the outline open, so the first point is repeated to have the last edge
    // drawn. An empty polygon has no first point to repeat.
    if (!poly.isEmpty()) poly << poly.first();
    path.addPolygon(poly);
  }
  useDc(p, pp->dc, true);
  p.drawPath(path);
}

void drawRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
  QPainter& p = *device(api).p;
  useDc(p, r->dc, true);
  // The record gives the full width and height of the corner ellipse while Qt takes radii, hence
  // the halves.
  if (r->width > 0 || r->height > 0)
    p.drawRoundedRect(box(r->TL, r->BR), r->width / 2, r->height / 2);
  else
    p.drawRect(box(r->TL, r->BR));
}

void drawPixel(wmfAPI* api, wmfDrawPixel_t* d) {
  QPainter& p = *device(api).p;
  p.fillRect(QRectF(at(d->pt), QSizeF(d->pixel_width, d->pixel_height)), colour(d->color));
}

void ropDraw(wmfAPI* api, wmfROP_Draw_t* r) {
  QPainter& p = *device(api).p;
  const QRectF rect = box(r->TL, r->BR);
  if (r->ROP == BLACKNESS) p.fillRect(rect, Qt::black);
  else if (r->ROP == WHITENESS) p.fillRect(rect, Qt::white);
  else p.fillRect(rect, brushOf(r->dc));
}

// A device-independent bitmap of the metafile, read by giving it the file header it lacks.
void bmpRead(wmfAPI*, wmfBMP_Read_t* r) {
  // Cleared first, so that every early return leaves a bitmap that bmpDraw() skips.
  r->bmp.data = nullptr;
  if (!r->buffer || r->length < 40) return;
  const uchar* b = r->buffer;
  const quint32 headerSize = qFromLittleEndian<quint32>(b);
  const quint16 bits = qFromLittleEndian<quint16>(b + 14);
  const quint32 compression = qFromLittleEndian<quint32>(b + 16);
  quint32 colours = headerSize >= 36 ? qFromLittleEndian<quint32>(b + 32) : 0;
  // A colour count of 0 means the full palette for the bit depth. At 8 bits with a 40-byte header
  // that is 256 entries of 4 bytes, so the pixels start at 14 + 40 + 1024 = 1078.
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  // With a 40-byte header and compression 3, the three 4-byte colour masks stand after the header
  // and push the pixels back by 12 bytes.
  const quint32 masks = compression == 3 && headerSize == 40 ? 12 : 0;
  QByteArray file("BM", 2);
  const quint32 size = 14 + static_cast<quint32>(r->length);
  const quint32 offset = 14 + headerSize + masks + colours * 4;
  uchar head[12] = {};
  qToLittleEndian<quint32>(size, head);
  qToLittleEndian<quint32>(offset, head + 8);
  file.append(reinterpret_cast<const char*>(head), 12);
  file.append(reinterpret_cast<const char*>(b), r->length);
  QImage img;
  if (!img.loadFromData(file, "BMP") || img.isNull()) return;
  r->bmp.width = static_cast<U16>(img.width());
  r->bmp.height = static_cast<U16>(img.height());
  // The image is owned through this untyped pointer until bmpFree() deletes it, so both must agree
  // on the type QImage.
  r->bmp.data = new QImage(std::move(img));
}

void bmpFree(wmfAPI*, wmfBMP* bmp) {
  delete static_cast<QImage*>(bmp->data);
  bmp->data = nullptr;
}

void bmpDraw(wmfAPI* api, wmfBMP_Draw_t* d) {
  const QImage* img = static_cast<const QImage*>(d->bmp.data);
  if (!img) return;
  QPainter& p = *device(api).p;
  const QRect source(d->crop.x, d->crop.y, d->crop.w, d->crop.h);
  // The crop is in bitmap pixels and the target in picture units: a crop 10 pixels wide with a
  // pixel width of 2.5 covers 25 units.
  const QRectF target(at(d->pt), QSizeF(d->crop.w * d->pixel_width, d->crop.h * d->pixel_height));
  p.drawImage(target, *img, source);
}

QFont fontOf(const wmfFont* f, double pixelHeight) {
  QFont font(f && f->lfFaceName ? QString::fromLatin1(f->lfFaceName) : QStringLiteral("Arial"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight))));
  if (f) {
    font.setBold(f->lfWeight >= 600);
    font.setItalic(f->lfItalic != 0);
    font.setUnderline(f->lfUnderline != 0);
    font.setStrikeOut(f->lfStrikeOut != 0);
  }
  return font;
}

void drawText(wmfAPI* api, wmfDrawText_t* t) {
  if (!t->str) return;
  QPainter& p = *device(api).p;
  const QString text = fromCp1252(QByteArray(t->str));
  const wmfFont* f = t->dc->font;
  const QFont font = fontOf(f, t->font_height);
  // The move and turn below are for this text alone; without the save and restore they would shift
  // all that is drawn later.
  p.save();
  p.translate(at(t->pt));
  // The escapement is in tenths of a degree counter-clockwise and QPainter turns clockwise, so 900
  // becomes -90.
  if (f && f->lfEscapement != 0) p.rotate(-f->lfEscapement / 10.0);
  p.setFont(font);
  if (t->dc->bgmode == OPAQUE) {
    const QFontMetricsF fm(font);
    // The text is drawn with its baseline at 0, so its background has to start one ascent above.
    p.fillRect(QRectF(0, -fm.ascent(), fm.horizontalAdvance(text), fm.height()), colour(t->dc->bgcolor));
  }
  p.setPen(colour(t->dc->textcolor));
  p.drawText(QPointF(0, 0), text);
  p.restore();
}

// QRegion holds whole numbers, so each box is grown outwards to them: 0.5 to 2.2 becomes 0 to 3,
// and no edge is clipped away.
QRegion rectangles(const wmfPolyRectangle_t* r) {
  QRegion out;
  for (unsigned int i = 0; i < r->count; ++i) out += box(r->TL[i], r->BR[i]).toAlignedRect();
  return out;
}

void regionFrame(wmfAPI* api, wmfPolyRectangle_t* r) {
  QPainter& p = *device(api).p;
  // A frame takes its colour from the brush, not from the pen, and is at least one unit thick.
  p.setPen(QPen(brushOf(r->dc), std::max(1.0f, r->width)));
  p.setBrush(Qt::NoBrush);
  for (unsigned int i = 0; i < r->count; ++i) p.drawRect(box(r->TL[i], r->BR[i]));
}

void regionPaint(wmfAPI* api, wmfPolyRectangle_t* r) {
  QPainter& p = *device(api).p;
  for (unsigned int i = 0; i < r->count; ++i) p.fillRect(box(r->TL[i], r->BR[i]), brushOf(r->dc));
}

void regionClip(wmfAPI* api, wmfPolyRectangle_t* r) {
  QPainter& p = *device(api).p;
  // An empty list lifts the clip; as an empty region it would hide everything drawn after it.
  if (r->count == 0) p.setClipping(false);
  else p.setClipRegion(rectangles(r));
}

void nothing(wmfAPI*) {}
void noFlood(wmfAPI*, wmfFlood_t*) {}
void noUserData(wmfAPI*, wmfUserData_t*) {}

void mapFont(wmfAPI*, wmfFont*) {}
float stringWidth(wmfAPI*, wmfFont* f, char* s) {
  // The width of the text at a height of one point.
  const QFontMetricsF fm(fontOf(f, 1000));
  // Font pixel sizes are whole numbers, so the text is measured at 1000 and scaled down: an
  // advance of 2500 gives 2.5.
  return static_cast<float>(fm.horizontalAdvance(fromCp1252(QByteArray(s))) / 1000.0);
}

// The device layer given to the player when the library is set up.
void deviceFunctions(wmfAPI* api) {
  // Allocated from the player's own memory, so wmf_lite_destroy() frees both tables. If either
  // allocation fails, function_reference is not set here, which readWmf() checks before playing.
  auto* fr = static_cast<wmfFunctionReference*>(wmf_calloc(api, 1, sizeof(wmfFunctionReference)));
  auto* fd = static_cast<wmfFontData*>(wmf_calloc(api, 1, sizeof(wmfFontData)));
  if (!fr || !fd) return;
  fr->device_open = nothing;
  fr->device_close = nothing;
  fr->device_begin = nothing;
  fr->device_end = nothing;
  fr->flood_interior = noFlood;
  fr->flood_exterior = noFlood;
  fr->draw_pixel = drawPixel;
  fr->draw_pie = drawPie;
  fr->draw_chord = drawChord;
  fr->draw_arc = drawArc;
  fr->draw_ellipse = drawEllipse;
  fr->draw_line = drawLine;
  fr->poly_line = polyLine;
  fr->draw_polygon = drawPolygon;
  fr->draw_polypolygon = drawPolyPolygon;
  fr->draw_rectangle = drawRectangle;
  fr->rop_draw = ropDraw;
  fr->bmp_draw = bmpDraw;
  fr->bmp_read = bmpRead;
  fr->bmp_free = bmpFree;
  fr->draw_text = drawText;
  fr->udata_init = noUserData;
  fr->udata_copy = noUserData;
  fr->udata_set = noUserData;
  fr->udata_free = noUserData;
  fr->region_frame = regionFrame;
  fr->region_paint = regionPaint;
  fr->region_clip = regionClip;
  api->function_reference = fr;
  fd->map = mapFont;
  fd->stringwidth = stringWidth;
  api->font_data = fd;
}

}  // namespace

bool isWmf(const QByteArray& head) {
  if (head.size() < 6) return false;
  const auto* b = reinterpret_cast<const uchar*>(head.constData());
  if (qFromLittleEndian<quint32>(b) == 0x9AC6CDD7u) return true;  // placeable header
  const quint16 type = qFromLittleEndian<quint16>(b), words = qFromLittleEndian<quint16>(b + 2);
  const quint16 version = qFromLittleEndian<quint16>(b + 4);
  // A plain header has no signature, so three fields have to agree. The bytes 01 00 09 00 00 03
  // pass: type 1, 9 words, version 0x0300.
  return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

std::optional<QImage> readWmf(const QString& path, const QSize& size) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = f.readAll();
  if (!isWmf(data)) return std::nullopt;

  wmfAPI_Options options{};
  options.function = deviceFunctions;
  wmfAPI* api = nullptr;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_lite_create(&api, flags, &options) != wmf_E_None || !api || !api->function_reference) {
    // A failed creation may still hand back a player, which then has to be destroyed here.
    if (api) wmf_lite_destroy(api);
    return std::nullopt;
  }
  std::optional<QImage> out;
  Device dev;
  api->user_data = &dev;
  wmfD_Rect bbox{};
  unsigned int w = 0, h = 0;
  // The player reads straight from `data`, so the array must stay alive and unchanged until the
  // player is closed.
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size()) == wmf_E_None &&
      wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &w, &h, 96, 96) == wmf_E_None) {
    const double bw = bbox.BR.x - bbox.TL.x, bh = bbox.BR.y - bbox.TL.y;
    QSize target = size.isValid() && !size.isEmpty() ? size : QSize(static_cast<int>(w), static_cast<int>(h));
    // Applies to a requested size too and keeps its proportions: 8000 x 2000 becomes 4000 x 1000.
    if (target.width() > kMaxSide || target.height() > kMaxSide) target.scale(kMaxSide, kMaxSide, Qt::KeepAspectRatio);
    if (bw > 0 && bh > 0 && !target.isEmpty()) {
      QImage img(target, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setRenderHint(QPainter::TextAntialiasing, true);
      // Qt applies the later call to a point first: the corner is moved to 0, then scaled. With
      // bounds from (100, 50) to (300, 150) and a 400 x 200 target, the scale is 2 and (300, 150)
      // lands on (400, 200).
      p.scale(target.width() / bw, target.height() / bh);
      p.translate(-bbox.TL.x, -bbox.TL.y);
      dev.p = &p;
      const wmf_error_t played = wmf_play(api, 0, &bbox);
      // The painter has to let go of the image before it is moved out. If playing failed, the
      // half-drawn picture is dropped.
      p.end();
      if (played == wmf_E_None) out = std::move(img);
    }
    wmf_mem_close(api);
  }
  wmf_lite_destroy(api);
  return out;
}

}  // namespace platform
