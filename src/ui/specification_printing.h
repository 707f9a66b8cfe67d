#pragma once
// The transformer specification on paper: the core's page (its HTML with
// the cross-section as a picture, which Qt's rich text takes from the
// document's resources) laid out across the printable width of the page
// and shrunk, if it is taller, to fit one page. The printer and the PDF
// take the same painting; the PDF has its text as text, the fonts
// embedded (the Chinese in the CJK font the program depends on).

#include <QByteArray>
#include <QPageSize>
#include <memory>

#include "regional_formats.h"
#include "winding_specification.h"

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

// The page as Qt's rich text, for the preview and for printing.
std::unique_ptr<QTextDocument> SpecificationDocument(const flyback::WindingSpecification& spec,
                                                     const flyback::RegionalFormats& formats);

// The document painted onto the device's one page (resolution in dots per
// inch), its margins 10 mm.
void PaintSpecificationPage(QTextDocument& document, QPagedPaintDevice& device, int resolution);

// One page of `page` (A4 or Letter) as PDF bytes.
QByteArray SpecificationPdf(const flyback::WindingSpecification& spec,
                            const flyback::RegionalFormats& formats, QPageSize::PageSizeId page);

// The page to a printer as the print dialog set it up.
void PrintSpecification(const flyback::WindingSpecification& spec,
                        const flyback::RegionalFormats& formats, QPrinter& printer);
