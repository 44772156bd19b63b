#include "forms/entry_strip.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include "forms/control_table.h"
#include "forms/widgets.h"

namespace vsk::forms {

namespace {

// Twips, as the tables give them: the buttons as high as the pages' own, the place between them.
constexpr int kTop = 60;
constexpr int kButtonHeight = 315;
constexpr int kStepWidth = 450;
constexpr int kRemoveWidth = 900;
constexpr int kGap = 60;

QPushButton* button(const char* name, const QString& caption, const QString& accessibleName, QWidget* strip)
{
    auto* b = new QPushButton(caption, strip);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    // As the pages' buttons: Space and Enter press it, none is the default.
    b->setAutoDefault(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

EntryStrip::EntryStrip(EntryWords words, int widthTwips, QWidget* parent)
    : QWidget(parent),
      words_(std::move(words)),
      previous_(button("EntryPrevious", QStringLiteral("<"), words_.previous, this)),
      place_(new Label(this)),
      next_(button("EntryNext", QStringLiteral(">"), words_.next, this)),
      remove_(button("EntryRemove", QStringLiteral("Entfernen"), words_.remove, this))
{
    setObjectName(QStringLiteral("EntryStrip"));
    setAccessibleName(QStringLiteral("Gespeicherte Einträge"));
    setFixedHeight(px(kHeight));
    setMinimumWidth(0);

    const int removeLeft = widthTwips - kRemoveWidth;
    const int nextLeft = removeLeft - kGap - kStepWidth;
    const int placeLeft = kStepWidth + kGap;
    previous_->setGeometry(0, px(kTop), px(kStepWidth), px(kButtonHeight));
    place_->setGeometry(px(placeLeft), px(kTop), px(nextLeft - kGap) - px(placeLeft), px(kButtonHeight));
    next_->setGeometry(px(nextLeft), px(kTop), px(kStepWidth), px(kButtonHeight));
    remove_->setGeometry(px(removeLeft), px(kTop), px(kRemoveWidth), px(kButtonHeight));

    place_->setObjectName(QStringLiteral("EntryPlace"));
    place_->setAlignment(Qt::AlignCenter);
    place_->setTextFormat(Qt::PlainText);
    place_->setFocusPolicy(Qt::NoFocus);

    // Left to right, as they stand.
    QWidget::setTabOrder(previous_, next_);
    QWidget::setTabOrder(next_, remove_);

    connect(previous_, &QPushButton::clicked, this, &EntryStrip::previousClicked);
    connect(next_, &QPushButton::clicked, this, &EntryStrip::nextClicked);
    connect(remove_, &QPushButton::clicked, this, &EntryStrip::removeClicked);
}

void EntryStrip::showPlace(std::size_t current, std::size_t count, bool fixed)
{
    QString text;
    if (current >= count)
        text = QStringLiteral("%1 (%2 vorhanden)").arg(words_.fresh).arg(count);
    else
        text = QStringLiteral("%1 %2 von %3").arg(words_.one).arg(current + 1).arg(count);
    if (fixed)
        text += QStringLiteral(", schon gespeichert");
    const bool changed = text != place_->text();
    place_->setText(text);
    place_->setAccessibleName(text);
    previous_->setEnabled(current > 0);
    next_->setEnabled(current < count);
    remove_->setEnabled(current < count && !fixed);
    if (changed && QAccessible::isActive()) {
        QAccessibleEvent event(place_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString EntryStrip::placeText() const
{
    return place_->text();
}

}  // namespace vsk::forms
