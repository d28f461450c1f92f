/*
 * Builds the about box on demand, runs it modally and destroys it again. Load creates the window
 * and its controls and then calls Form_Load to place it; Show adds the modal run and the Unload
 * after it. Command1 ends that run through accept. A null window means nothing is loaded, which is
 * what Load and Unload test first.
 */
#include "dialogs/form3.h"

#include <QLabel>
#include <QPushButton>

#include "main_window/form1.h"
#include "platform/form_window.h"
#include "platform/placement.h"
#include "platform/twips.h"
#include "resources/icon.h"
#include "resources/texts.h"

using platform::TwipsRect;

Form3::Form3(Form1& form1) : form1_(form1) {}

Form3::~Form3() { Unload(); }

void Form3::Load() {
    if (window) return;
    window = new platform::FormWindow(&form1_, platform::FormWindow::Border::FixedSingle, false);
    window->ShowInTaskbar();
    window->setWindowTitle(text::AboutCaption);
    window->SetClientSizeTwips(4575, 1740);

    Image1 = new QLabel(window);
    Image1->setGeometry(TwipsRect(240, 360, 480, 480));
    Image1->setPixmap(resources::AppPicture());
    Label1 = new QLabel(text::AppTitle, window);
    Label1->setGeometry(TwipsRect(960, 120, 2415, 255));
    Label2 = new QLabel(text::Version, window);
    Label2->setGeometry(TwipsRect(2760, 360, 975, 255));
    // Room for the whole version text in this face, growing to the right only.
    Label2->resize(qMax(Label2->width(), Label2->sizeHint().width()), Label2->height());
    Label3 = new QLabel(text::Credits, window);
    Label3->setGeometry(TwipsRect(1200, 720, 3135, 255));
    // Plain text keeps QLabel from guessing the format and reading a caption as markup.
    for (QLabel* label : {Image1, Label1, Label2, Label3}) {
        label->setFocusPolicy(Qt::NoFocus);
        label->setTextFormat(Qt::PlainText);
    }

    Command1 = new QPushButton(text::Ok, window);
    Command1->setGeometry(TwipsRect(2880, 1200, 1095, 375));
    Command1->setAutoDefault(true);   // Enter presses it while it has the focus

    window->gotFocus = [this] { Form_GotFocus(); };
    // The window is the context object, so the connection ends when Unload deletes it.
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { Command1_Click(); });
    Form_Load();
}

void Form3::Show() {
    Load();
    window->exec();
    Unload();
}

void Form3::Form_Load() {
    platform::CentreOnScreen(window);
    // The window is already centred here, and T is set before Winpos2 runs.
    if (form1_.N == 1) {
        form1_.T = 3;
        form1_.Winpos2();
    }
}

void Form3::Form_GotFocus() { Command1->setFocus(); }

void Form3::Command1_Click() { window->accept(); }

void Form3::Unload() {
    if (!window) return;
    // Deletes the child controls too, so their pointers only need clearing.
    delete window;
    window = nullptr;
    Image1 = Label1 = Label2 = Label3 = nullptr;
    Command1 = nullptr;
}
