#include "entry_dialog/form2.h"

#include <QLineEdit>

#include "main_window/form1.h"
#include "platform/form_window.h"

Form2::Form2(Form1& form1) : form1_(form1) {}
Form2::~Form2() { Unload(); }

void Form2::Load() {
    if (window) return;
    window = new platform::FormWindow(&form1_, platform::FormWindow::Border::Sizeable, true);
    Text1 = new QLineEdit(window);
    Text2 = new QLineEdit(window);
    Form_Load();
}

void Form2::Show() {
    Load();
    window->exec();
    Form_Unload();
    Unload();
}

void Form2::Form_Load() {}
void Form2::Form_Unload() { form1_.W = 1; }

void Form2::Unload() {
    delete window;
    window = nullptr;
    Text1 = Text2 = nullptr;
}
