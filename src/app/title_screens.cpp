#include "app/title_screens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/app_forms.h"
#include "app/window_tables.h"
#include "forms/form_registry.h"
#include "forms/keys.h"
#include "forms/widgets.h"
#include "vsk/app_info.h"

namespace vsk {

using namespace forms;
using pictures::Tool;

namespace {

// A right-aligned label that sizes itself grows to the left: its right edge stays where the table puts it.
void keepRightEdge(QWidget* label, int rightTwips)
{
    label->adjustSize();
    label->move(px(rightTwips) - label->width(), label->y());
}

}  // namespace

TitleScreen::Controls TitleScreen::Controls::of(const forms::Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Command1);
    VSK_RESOLVE(form, c, Frame1);
    VSK_RESOLVE(form, c, lblVersion);
    VSK_RESOLVE(form, c, lblPlatform);
    return c;
}

TitleScreen::TitleScreen(const TitleScreenLook& look)
    : Form(titleScreenWindow(look), titleScreenTable(look)), ui_(Controls::of(*this)), look_(look)
{
    keepRightEdge(ui_.lblPlatform, 4515 + 2340);

    // The form sees every key before its controls.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(ui_.Command1, &QPushButton::clicked, this, &TitleScreen::Command1_Click);
    connect(ui_.Frame1, &Frame::clicked, this, &TitleScreen::Frame1_Click);
}

QString TitleScreen::editorForm() const
{
    return QString::fromUtf8(look_.editor);
}

void TitleScreen::Form_Load()
{
    ui_.lblVersion->setText(versionText());
    keepRightEdge(ui_.lblVersion, 5970 + 885);
}

void TitleScreen::Form_KeyPress(QChar)
{
    unloadSelf();
}

void TitleScreen::Command1_Click()
{
    // The editor first, so the program never stands without a visible window in between.
    forms::open(editorForm());
    unloadSelf();
}

void TitleScreen::Frame1_Click()
{
    unloadSelf();
}

void TitleScreen::unloadSelf()
{
    // A second key already queued must not reach a fresh screen opened under the same name.
    if (FormRegistry::instance().find(formName()) == this)
        forms::unload(formName());
}

bool TitleScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type a character, Enter and Escape among them; Tab only moves the focus, and
        // Alt combinations belong to the window system. Delete types nothing.
        const QString typed = typedText(*key);
        const bool altered = key->modifiers() & (Qt::AltModifier | Qt::MetaModifier);
        if (!typed.isEmpty() && !altered && typed != QLatin1String("\t") && key->key() != Qt::Key_Backtab) {
            Form_KeyPress(typed.front());
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void defineTitleScreens()
{
    for (const TitleScreenLook& look : titleScreenLooks)
        FormRegistry::instance().define(QString::fromUtf8(look.name), [&look] { return new TitleScreen(look); });
}

}  // namespace vsk
