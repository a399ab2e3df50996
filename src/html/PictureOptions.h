#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <span>

#include "html/ContrastCheck.h"
#include "html/FragmentModel.h"

namespace glimtex {

enum class PictureKind { Png, Svg };

// What shows behind the fragments where they set no background of their own.
enum class PicturePage { Transparent, Page };

// How a picture of the fragments is made.
struct PictureOptions {
    PictureKind kind = PictureKind::Png;
    int scale = 1;  // pixels of the PNG per pixel of the page: 1 or 2
    PicturePage page = PicturePage::Transparent;
    // The page the fragments are drawn for: its text colour for characters without a
    // colour of their own, and its background when the page is drawn.
    PageColors colors;
    // A line wider than this (in pixels at 1x) wraps, as a browser wraps it.
    int wrapWidth = 800;
};

inline constexpr int kDefaultWrapWidth = 800;
inline constexpr int kMinWrapWidth = 100;
inline constexpr int kMaxWrapWidth = 2000;
// No picture is taller than this many pixels (after the scale).
inline constexpr int kMaxPictureHeight = 16384;

// A picture made, or why not.
struct Picture {
    QByteArray bytes;  // the PNG or SVG file's bytes
    QSize size;        // in pixels of the picture
    int boxes = 0;     // characters no installed font could draw, drawn as boxes
    QString error;     // a Japanese sentence when nothing was made
    bool ok() const { return error.isEmpty(); }
};

// What a picture of the fragments says, for a screen reader and a post's alt field:
// their lines, joined by a blank.
QString PictureAltText(std::span<const FragmentModel> fragments);

// A file name for the picture: the start of its text, without what a file name
// cannot hold, and the kind's extension.
QString PictureFileName(const QString& altText, PictureKind kind);

}  // namespace glimtex
