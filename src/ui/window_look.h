#pragma once
// Colours, faces and window frames shared by the windows.
//
// Faces: the windows name "宋体" (SimSun, a Song/Ming serif face) and
// "MS Sans Serif". "宋体" becomes "AR PL UMing CN", the Ming (Song-style)
// face of fonts-arphic-uming, so the Chinese keeps its serif look.
// "MS Sans Serif" becomes "Nimbus Sans" (fonts-urw-base35), whose
// Helvetica widths are close to the narrow MS Sans Serif, so numbers fit
// the designed label places; its Chinese falls back to the Ming face, as
// MS Sans Serif links to SimSun on a Chinese desktop. The design window's step results use "Nimbus
// Sans Narrow": a value of fifteen digits then ends before the next result label's designed place.
// Sizes are pixel sizes (the em height).

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace look {

inline const QColor kSkyBlue{0xA6, 0xCA, 0xF0};  // clSkyBlue
inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kLime{0x00, 0xFF, 0x00};
inline const QColor kGreen{0x00, 0x80, 0x00};
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kNavy{0x00, 0x00, 0x80};
inline const QColor kMaroon{0x80, 0x00, 0x00};
inline const QColor kPurple{0x80, 0x00, 0x80};
inline const QColor kTeal{0x00, 0x80, 0x80};
inline const QColor kFuchsia{0xFF, 0x00, 0xFF};
inline const QColor kAqua{0x00, 0xFF, 0xFF};
inline const QColor kBtnFace{0xF0, 0xF0, 0xF0};  // clBtnFace

enum class Face { Song, SansSerif, SansSerifNarrow };

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

QFont Font(Face face, int pixelSize, FontStyle style = {});
// A font of the first of `families` that is installed, letter by letter.
QFont Font(const QStringList& families, int pixelSize, FontStyle style = {});
inline QFont SongFont(int pixelSize, bool bold = false) {
  return Font(Face::Song, pixelSize, {bold});
}
inline QFont SansFont(int pixelSize, bool bold = false) {
  return Font(Face::SansSerif, pixelSize, {bold});
}

// Looks up the fallback faces of the faces and styles the windows use, as
// the first text drawn in them would, and makes their font engines. Qt
// keeps those look-ups for the whole process and the engines for the
// thread that makes them, so start-up runs this on the main thread while
// the splash shows, and the windows made after it find both ready.
void LookUpFallbackFaces();

// Text colour of a label, check box, radio button, group box title or
// button; for an edit its typed text.
void SetTextColour(QWidget* control, const QColor& colour);
// The opaque background of a window or group (children without a
// background of their own show it).
void SetWindowColour(QWidget* control, const QColor& colour);
// The background of an edit's text area.
void SetEditBackground(QWidget* edit, const QColor& colour);

// Places a window's frame (title bar and border included) with its top
// left corner at `topLeft`, as a form's designed Left and Top place it.
// Called before the window is first shown.
void PlaceFrame(QWidget* window, QPoint topLeft);

// Centres a window on the primary screen.
void CentreOnScreen(QWidget* window);

// Sizes a window as designed where the primary screen has the room, else
// as large as its available area less room for a frame (16 by 48); returns
// that area (the designed size at the origin without a screen).
QRect ResizeWithinScreen(QWidget* window, QSize designed);

// The title bar of a fixed single border: system menu with close and the
// minimise button, no maximise. The caller fixes the size.
void MakeFixedSingleBorder(QWidget* window);

}  // namespace look
