#pragma once

#include <QString>

#include "core/DecorationSettings.h"
#include "core/Styles.h"

namespace glimtex {

// What the opening tags of a fragment set for the whole line, decided once from the
// settings; the generator writes its opening and closing tags from this, so a view
// built from it shows what the tags say.
struct FragmentStyle {
    FragmentFormat format = FragmentFormat::Html;
    BbcodeSizes bbcodeSizes = BbcodeSizes::Levels;
    Background background = Background::None;
    ColorTriple backgroundColor{};
    QString backgroundPicture;
    bool link = false;
    QString linkAddress;
    Position position = Position::Normal;
    Emphasis emphasis;
    bool hasFace = false;
    QString face;
    bool singleColor = false;  // one "<Font Color=...>" for the whole line
    ColorTriple color{};
    // What the settings asked for and the fragment leaves out because it could run
    // script or leave its attribute in the reader's page.
    bool linkRefused = false;
    bool pictureRefused = false;
    bool faceRefused = false;

    bool RefusesAny() const { return linkRefused || pictureRefused || faceRefused; }

    static FragmentStyle Of(const DecorationSettings& s);

    // The notice that says what was left out and why, naming the values as the
    // settings hold them; empty when nothing was.
    QString RefusalNotice(const DecorationSettings& s) const;

    // A background table is opened: a colour or a picture.
    bool OpensTable() const {
        return background == Background::Color || background == Background::Picture;
    }
};

}  // namespace glimtex
