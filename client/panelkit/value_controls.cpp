// The controls that hold one value: a choice, a date, a progress or a position.
#include <QCalendarWidget>
#include <QStyledItemDelegate>
#include <QTextCharFormat>

#include "client/panelkit/controls.h"

namespace panelkit {
namespace {

// Items are known by their index alone, counted from 0 in the order in which they were added.
class ComboBox final : public Control<QComboBox> {
 public:
  explicit ComboBox(QComboBox* box) : Control(box) {
    // The delegate that a combo box comes with ignores the style sheet.
    box->setItemDelegate(new QStyledItemDelegate(box));
  }

 private:
  HRESULT OnCommand(UICommand command, IXParam& param) override {
    switch (command) {
      case UICommand::kComboAddItem:
        Typed().addItem(TextOf(param, L"SzString"));
        return S_OK;
      case UICommand::kComboGetCurSel:
      case UICommand::kGetCurSel:
        // Gives -1 when nothing is chosen.
        param.PutProperty(L"Result", Typed().currentIndex());
        return S_OK;
      case UICommand::kComboSetCurSel:
        // Only the upper end is checked, as -1 is a valid choice to Qt and clears the selection.
        if (IntOf(param, L"Select") >= Typed().count()) return E_INVALIDARG;
        Typed().setCurrentIndex(IntOf(param, L"Select"));
        return S_OK;
      default:
        return Control::OnCommand(command, param);
    }
  }
};

// Passes dates as three separate numbers for year, month and day, and refuses any that the
// calendar does not have, such as 30 February.
class DatePicker final : public Control<QDateEdit> {
 public:
  explicit DatePicker(QDateEdit* picker) : Control(picker) {
    // Has to come before calendarWidget(), which gives null as long as the popup is off.
    picker->setCalendarPopup(true);
    QCalendarWidget* calendar = picker->calendarWidget();
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // An empty format takes away the red in which Qt shows the weekend.
    for (const auto day : {Qt::Saturday, Qt::Sunday}) calendar->setWeekdayTextFormat(day, {});
    picker->setDisplayFormat("yyyy-MM-dd");
    // Unless the layout has given it a date, it still shows the one with which Qt makes it.
    if (picker->date() == QDateEdit().date()) picker->setDate(QDate::currentDate());
  }

 private:
  // The prefix selects one of several dates in the same parameters: "Min" reads MinYear, MinMonth
  // and MinDay, and an empty one reads Year, Month and Day. The result may be invalid, which the
  // callers check.
  static QDate DateOf(const IXParam& param, const CString& prefix) {
    const auto part = [&](const wchar_t* name) { return IntOf(param, (prefix + name).c_str()); };
    return {part(L"Year"), part(L"Month"), part(L"Day")};
  }

  HRESULT OnCommand(UICommand command, IXParam& param) override {
    switch (command) {
      case UICommand::kDateGet:
        param.PutProperty(L"Year", Typed().date().year());
        param.PutProperty(L"Month", Typed().date().month());
        param.PutProperty(L"Day", Typed().date().day());
        return S_OK;
      case UICommand::kDateSet:
        if (!DateOf(param, L"").isValid()) return E_INVALIDARG;
        Typed().setDate(DateOf(param, L""));
        return S_OK;
      case UICommand::kDateSetRange:
        // Both ends are checked before either is used, so a bad one leaves the old range whole. A
        // current date outside the new range is moved into it by Qt.
        if (!DateOf(param, L"Min").isValid() || !DateOf(param, L"Max").isValid()) {
          return E_INVALIDARG;
        }
        Typed().setDateRange(DateOf(param, L"Min"), DateOf(param, L"Max"));
        return S_OK;
      default:
        return Control::OnCommand(command, param);
    }
  }
};

class ProgressBar final : public Control<QProgressBar> {
 public:
  using Control::Control;

 private:
  HRESULT OnCommand(UICommand command, IXParam& param) override {
    if (command != UICommand::kProgressSetPos) return Control::OnCommand(command, param);
    // QProgressBar ignores a value outside its range. Clamped, a position of 130 in a range of 0
    // to 100 fills the bar instead of leaving it where it was.
    Typed().setValue(std::clamp(IntOf(param, L"Pos"), Typed().minimum(), Typed().maximum()));
    return S_OK;
  }
};

/// Of two panels side by side; the second takes what the window gains.
class Splitter final : public Control<QSplitter> {
 public:
  // The wrapper is to be made once both panels are in the splitter, since the stretch factor and
  // the sizes apply to panels that are there.
  explicit Splitter(QSplitter* splitter) : Control(splitter) {
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    // Without the property, or with 0, the sizes stay as Qt has chosen them.
    if (const int position = splitter->property("splitterPos").toInt()) {
      splitter->setSizes({position, 1});
    }
  }

 private:
  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name == L"SplitterPos") {
      // value(0) gives 0 for a splitter that has no panels, where an index would be out of range.
      value = Typed().sizes().value(0);
    } else if (name == L"PanelMinSize2" && Typed().count() > 1) {
      value = Typed().widget(1)->minimumWidth();
    } else if (name == L"SplitBarWidth") {
      value = Typed().handleWidth();
    } else {
      return Control::OnGetProperty(name, value);
    }
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    // The position is the only one of the three that can be set; the other two can only be read
    // here.
    if (name != L"SplitterPos") return Control::OnSetProperty(name, value);
    const auto position = value.ToInt();
    if (!position) return E_INVALIDARG;
    const QList<int> sizes = Typed().sizes();
    // The second panel takes the rest, so the sum stays the same: sizes of 200 and 400 with a
    // position of 250 become 250 and 350.
    Typed().setSizes({*position, sizes.value(0) + sizes.value(1) - *position});
    return S_OK;
  }
};

}  // namespace

// The static type of the pointer picks the overload, and with it the wrapper.
CComPtr<Component> MakeComponent(QComboBox* box) { return MakeCom<ComboBox>(box); }
CComPtr<Component> MakeComponent(QDateEdit* picker) { return MakeCom<DatePicker>(picker); }
CComPtr<Component> MakeComponent(QProgressBar* bar) { return MakeCom<ProgressBar>(bar); }
CComPtr<Component> MakeComponent(QSplitter* splitter) { return MakeCom<Splitter>(splitter); }

}  // namespace panelkit
