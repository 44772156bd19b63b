#pragma once

#include <string>
#include <string_view>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

namespace vsk::forms {

// What a single-line box may hold: each line break (CR LF, CR or LF) becomes one space, every
// other control character but TAB is dropped. The reports' line structure depends on it.
QString singleLine(const QString& text);

// A single-line box: no length limit, and never a line break, however the text got in
// (typed, pasted, dropped, set by the code).
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& text, QWidget* parent = nullptr);
};

// A multi-line box whose paste is harmless when the clipboard holds nothing: Qt 6.4's text
// control reads the first format of whatever it is given and crashes on an empty one.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(const QString& text, QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // Copies, drags and the selection clipboard carry the plain text, an empty selection too.
    QMimeData* createMimeDataFromSelection() const override;
};

// A multi-line box's text as the reports take it: UTF-8, every line break (typed, pasted, a line
// or paragraph separator) as CR LF, every other character as typed.
std::string multiLineText(const QPlainTextEdit* box);

// What a control holds as the reports take it, UTF-8: a box's text exactly as typed (a multi-line
// box's line breaks as CR LF), a combo box's current text, a check box as 0 (clear) or 1 (ticked).
std::string textOf(const QLineEdit* box);
std::string textOf(const QPlainTextEdit* box);
std::string textOf(const QComboBox* box);
int checkValueOf(const QCheckBox* box);
// Fills a multi-line box from text with CR LF line breaks: each CR is dropped, each LF starts a line.
void setMultiLineText(QPlainTextEdit* box, QString text);
// The same from UTF-8.
void setMultiLineText(QPlainTextEdit* box, std::string_view utf8);

// An editable drop-down: its text follows the single-line rule, the wheel turns it only while it
// has the focus, and an entry ending in a TAB is drawn without the gap the TAB makes.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void showStartOfText();
};

// A label or picture swallows its clicks: only the bare panel behind it reacts.
class Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A check box or option button takes a click anywhere in its box, not only on the mark and caption.
// A box lower than the style's mark (195 twips) gets a mark of its own height, so that the mark
// keeps its bottom edge.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
};

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
};

// A frame reports a click on its own surface, not on its controls.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void clicked();

protected:
    // The border runs through the middle of the caption, so a control placed just below the
    // caption's top stands inside the frame, as the layouts expect.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Rectangle outline and line: drawn only, never in the way of the mouse.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Form { Rectangle, Line };
    Shape(Form form, QPoint from, QPoint to, QColor colour, int width, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form form_;
    QPoint from_;
    QPoint to_;
    QColor colour_;
    int width_;
};

}  // namespace vsk::forms
