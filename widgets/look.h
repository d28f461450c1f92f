// Application-wide appearance: a font that fits the controls' twips sizes.
#pragma once

class QApplication;

namespace widgets {

void ApplyLook(QApplication& app);

}  // namespace widgets
