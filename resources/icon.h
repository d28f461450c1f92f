// The program's icon: a yellow key on a dark-blue square in a grey and light-blue frame.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace resources {

QIcon AppIcon();
QPixmap AppPicture();   // the 32 x 32 picture itself

}   // namespace resources
