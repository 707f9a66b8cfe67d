/*
 * Lays the specification's HTML out as rich text and paints it, shrunk if need be, onto one page
 * of a paged device. PDF and printer output both build a fresh document and pass it through the
 * same painting, so they differ only in device and resolution. The page size and resolution must
 * be set on the device beforehand, because the painting reads its layout.
 */
#include "specification_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include "cross_section_svg.h"
#include "specification_html.h"
#include "window_look.h"

namespace {

// The page is laid out at 96 dots per inch: 190 mm of A4's printable width
// are 718 of them, which the HTML's picture width is made for.
constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMm = 10.0;
// The picture's pixels: sharp at the printed width of about 85 mm.
constexpr int kPicturePixels = 1600;

// The core's SVG read by Qt's SVG image reader (loaded as a plug-in when
// first used); none where the plug-in is missing.
QImage CrossSectionPicture(const flyback::WindingConstruction& construction) {
  const QByteArray svg = QByteArray::fromStdString(flyback::CrossSectionSvg(construction));
  QBuffer buffer;
  buffer.setData(svg);
  QImageReader reader(&buffer, "svg");
  const QSize size = reader.size();
  // Setting the size before reading makes the SVG render at the full pixel width instead of being
  // enlarged afterwards. The product comes before the integer division: a 400 by 300 drawing gives
  // 1600 * 300 / 400 = 1200 pixels of height.
  if (size.isValid() && size.width() > 0) {
    reader.setScaledSize(QSize(kPicturePixels, kPicturePixels * size.height() / size.width()));
  }
  return reader.read();
}

}  // namespace

std::unique_ptr<QTextDocument> SpecificationDocument(const flyback::WindingSpecification& spec,
                                                     const flyback::RegionalFormats& formats) {
  auto document = std::make_unique<QTextDocument>();
  QFont font = look::SansFont(12);  // 9 pt at the layout's 96 dots per inch
  document->setDefaultFont(font);
  if (spec.construction) {
    // Registered under the name the linked HTML refers to; without it the picture would have no
    // source.
    document->addResource(QTextDocument::ImageResource,
                          QUrl(QString::fromUtf8(flyback::kCrossSectionImageName.data(),
                                                 flyback::kCrossSectionImageName.size())),
                          CrossSectionPicture(*spec.construction));
  }
  document->setHtml(QString::fromStdString(
      flyback::WindingSpecificationHtml(spec, formats, flyback::DrawingInHtml::Linked)));
  return document;
}

void PaintSpecificationPage(QTextDocument& document, QPagedPaintDevice& device, int resolution) {
  device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                        QPageLayout::Millimeter);
  const QRect page = device.pageLayout().paintRectPixels(resolution);
  // The device's pixels turned into layout dots: at 600 dpi A4 leaves about 4488 pixels, and 4488
  // * 96 / 600 is 718.
  const double width = page.width() * kLayoutDpi / resolution;
  document.setPageSize(QSizeF(width, 1e7));
  document.setTextWidth(width);
  const QSizeF laidOut = document.documentLayout()->documentSize();
  double scale = resolution / kLayoutDpi;
  // At 600 dpi the scale starts at 6.25. A layout 1200 dots high would need 7500 pixels of A4's
  // roughly 6543, so the scale drops to about 5.45, for the width as well.
  if (laidOut.height() * scale > page.height()) scale = page.height() / laidOut.height();
  QPainter painter(&device);
  painter.scale(scale, scale);
  document.drawContents(&painter);
  painter.end();
}

QByteArray SpecificationPdf(const flyback::WindingSpecification& spec,
                            const flyback::RegionalFormats& formats, QPageSize::PageSizeId page) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in its own block so that it is finished with the buffer before the bytes
    // are returned.
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(page));
    writer.setResolution(600);
    writer.setTitle(QString::fromStdString("变压器规格书 " + spec.titleBlock.projectName));
    writer.setCreator("flyback-designer");
    std::unique_ptr<QTextDocument> document = SpecificationDocument(spec, formats);
    PaintSpecificationPage(*document, writer, writer.resolution());
  }
  return bytes;
}

void PrintSpecification(const flyback::WindingSpecification& spec,
                        const flyback::RegionalFormats& formats, QPrinter& printer) {
  std::unique_ptr<QTextDocument> document = SpecificationDocument(spec, formats);
  PaintSpecificationPage(*document, printer, printer.resolution());
}
