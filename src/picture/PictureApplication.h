#pragma once

#include <QCoreApplication>
#include <memory>

namespace glimtex {

// The application object of a program without windows. Drawing a picture needs fonts,
// which only a Gui application has: with pictures, one that draws offscreen (unless
// QT_QPA_PLATFORM says otherwise) and keeps Qt's remarks about the missing desktop to
// itself, passing on only its errors.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool pictures);

}  // namespace glimtex
