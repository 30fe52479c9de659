/*
 * Builds the value converter form in code and keeps all its boxes in step with one number.
 * SetValue spreads that number over the interval boxes, the date and time boxes and the price
 * boxes. Edits on the interval page, the date and time boxes, Now and "Set All To 0" all go
 * through Commit: it writes the value box first and then feeds what that box reads back into
 * SetValue, so every page reflects the number the value box shows. Price edits rewrite only the
 * value box. The date and time boxes are created in FormCreate rather than in the constructor,
 * which is why SetValue tests them for null.
 */
#include "plot/decor/iValueConverterEdit.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/controls/Label.h"
#include "framework/controls/Panel.h"
#include "framework/core/Exceptions.h"
#include "framework/text/Numbers.h"
#include "framework/text/StrUtils.h"

namespace dsp {

// Starts null; the form itself never sets or clears it.
TiValueConverterEditForm* iValueConverterEditForm = nullptr;

namespace {

// The range of days the framework's calendar can show: 1 January 1 to 31 December 9999.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;
constexpr double kWholeValueLimit = 1e14;

// The whole part of a number as a 32-bit field takes it (wrapped to 32 bits); none when it
// has no whole part of 64 bits to take.
std::optional<int> WholePart32(double value) {
    // The negated comparison also rejects NaN and both infinities; the 2^63 bound keeps the cast
    // to 64 bits within range.
    if (!(std::fabs(value) < 9223372036854775808.0)) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(Trunc(value)));
}

// A whole-number field: its number, or empty when the value has none.
void SetWhole(TiComponentEditorEdit* edit, std::optional<int> value) {
    // An empty optional leaves the box blank rather than showing 0.
    edit->SetAsString(value ? IntToStr(*value) : std::string());
}

// The value in as many digits as it takes to read back the same number: 2e14 + 0.25 is not
// "2E14".
std::string FullText(double value) {
    // Tries 15 and then 16 significant digits and keeps the first text that reads back as the same
    // double; 17 digits is always enough to round-trip a double.
    for (int precision = 15; precision < 17; ++precision) {
        const std::string text = FloatToStrF(value, ffGeneral, precision, 0);
        if (TryStrToFloat(text) == value) return text;
    }
    return FloatToStrF(value, ffGeneral, 17, 0);
}

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const std::string& caption, int left,
                  int top) {
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    label->SetCaption(caption);
    // The label keeps the size it took from its caption; only its position is set.
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

// A label whose right edge sits 4 pixels left of the control, centred on its height.
void LabelLeftOf(TComponent* owner, TWinControl* parent, const std::string& caption,
                 TControl* control) {
    TLabel* label = MakeLabel(owner, parent, caption, 0, 0);
    // For a control at left 180 and 21 pixels high, a label 30 wide and 13 high lands at left 146,
    // 4 pixels below the control's top.
    label->SetBounds(control->Left() - 4 - label->Width(),
                     control->Top() + (control->Height() - label->Height()) / 2, label->Width(),
                     label->Height());
}

}  // namespace

// ---- date and time boxes

TiDateTimeEdit::TiDateTimeEdit(TComponent* owner, TiDateTimeEditKind kind)
    : TiComponentEditorEdit(owner), kind_(kind) {
    // Committed runs whenever the box reports an update.
    OnUpdate = [this](TObject*) { Committed(); };
    SetDateTime(0);
}

void TiDateTimeEdit::SetDateTime(TDateTime value) {
    dateTime_ = value;
    // A time box shows its value's time text whatever its range; only dates are checked against
    // the calendar.
    if (kind_ == idtkTime) {
        SetAsString(TimeToStr(value));
    } else if (value < kFirstDay || value >= kLastDay + 1 || std::isnan(value)) {
        SetAsString("");
    } else {
        SetAsString(DateToStr(value));
    }
}

void TiDateTimeEdit::Committed() {
    const std::string text = Trim(Text());
    TDateTime value = 0;
    try {
        // Date boxes read the trimmed text as a date and time boxes as a time; a text that reads
        // as neither raises EConvertError.
        value = kind_ == idtkDate ? StrToDate(text) : StrToTime(text);
    } catch (const EConvertError&) {
        // On a text that cannot be read, the last good value is shown again and OnDateTimeChange
        // does not fire.
        SetDateTime(dateTime_);
        return;
    }
    // The new value is stored while the box keeps the text as typed.
    dateTime_ = value;
    if (OnDateTimeChange) OnDateTimeChange(this);
}

// ---- the form

TiValueConverterEditForm::TiValueConverterEditForm(TComponent* owner) : TiCustomEditorForm(owner) {
    SetCaption("Value Converter");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 269, 264);

    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetCaption("");
    // The panel is placed at the bottom of the client area before alBottom pins it there.
    Panel2->SetBounds(0, ClientHeight() - 39, ClientWidth(), 39);
    Panel2->SetAlign(alBottom);
    OkButton = new TiComponentEditorButton(this);
    OkButton->SetName("OkButton");
    OkButton->SetParent(Panel2);
    OkButton->SetCaption("OK");
    OkButton->SetBounds(31, 8, 80, 25);
    // Each button's modal result closes the modal form with OK or Cancel.
    OkButton->SetModalResult(mrOk);
    CancelButton = new TiComponentEditorButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetParent(Panel2);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetBounds(152, 8, 80, 25);
    CancelButton->SetModalResult(mrCancel);

    PageControl = new TiComponentEditorPageControl(this);
    PageControl->SetName("PageControl");
    PageControl->SetParent(this);
    PageControl->SetBounds(4, 2, 253, 167);
    const auto sheet = [this](const char* name, const char* caption) {
        auto* page = new TTabSheet(this);
        page->SetName(name);
        page->SetCaption(caption);
        page->SetPageControl(PageControl);
        // The size of the page control's display area from the start, shown or not.
        const TRect area = PageControl->DisplayRect();
        page->SetBounds(area.Left, area.Top, area.Width(), area.Height());
        return page;
    };
    IntervalTabSheet = sheet("IntervalTabSheet", "Interval");
    DateTimeTabSheet = sheet("DateTimeTabSheet", "Date/Time");
    Price32TabSheet = sheet("Price32TabSheet", "Price 32nds");

    const auto edit = [this](TTabSheet* parent, const char* name, int left, int top) {
        auto* e = new TiComponentEditorEdit(this);
        e->SetName(name);
        e->SetParent(parent);
        e->SetText("");
        // Every field box is 41 by 21 pixels and takes part in tab order.
        e->SetBounds(left, top, 41, 21);
        e->SetTabStop(true);
        return e;
    };
    const auto upDown = [this](const char* name, TiComponentEditorEdit* associate, int max,
                               int increment) {
        auto* u = new TiUpDown(this);
        u->SetName(name);
        // Each up-down goes on the same page as the box it steps.
        u->SetParent(associate->Parent());
        u->SetBounds(u->Left(), u->Top(), 16, u->Height());
        u->SetMin(0);
        u->SetMax(max);
        u->SetIncrement(increment);
        u->SetAssociate(associate);
        return u;
    };

    // Interval: the tab order runs hours, minutes, seconds, milliseconds, days, weeks.
    HoursEdit = edit(IntervalTabSheet, "HoursEdit", 180, 36);
    MinutesEdit = edit(IntervalTabSheet, "MinutesEdit", 180, 60);
    SecondsEdit = edit(IntervalTabSheet, "SecondsEdit", 180, 84);
    MilliSecondsEdit = edit(IntervalTabSheet, "MilliSecondsEdit", 180, 108);
    DaysEdit = edit(IntervalTabSheet, "DaysEdit", 180, 12);
    WeeksEdit = edit(IntervalTabSheet, "WeeksEdit", 60, 12);
    iUpDown4 = upDown("iUpDown4", WeeksEdit, 0, 1);
    DaysUpDown = upDown("DaysUpDown", DaysEdit, 0, 1);
    HoursUpDown = upDown("HoursUpDown", HoursEdit, 23, 1);
    MinutesUpDown = upDown("MinutesUpDown", MinutesEdit, 59, 1);
    SecondsUpDown = upDown("SecondsUpDown", SecondsEdit, 59, 1);
    // The milliseconds arrow steps by 100.
    MilliSecondsUpDown = upDown("MilliSecondsUpDown", MilliSecondsEdit, 999, 100);
    LabelLeftOf(this, IntervalTabSheet, "Weeks", WeeksEdit);
    LabelLeftOf(this, IntervalTabSheet, "Days", DaysEdit);
    LabelLeftOf(this, IntervalTabSheet, "Hours", HoursEdit);
    LabelLeftOf(this, IntervalTabSheet, "Minutes", MinutesEdit);
    LabelLeftOf(this, IntervalTabSheet, "Seconds", SecondsEdit);
    LabelLeftOf(this, IntervalTabSheet, "mSec", MilliSecondsEdit);
    iComponentEditorButton1 = new TiComponentEditorButton(this);
    iComponentEditorButton1->SetName("iComponentEditorButton1");
    iComponentEditorButton1->SetParent(IntervalTabSheet);
    iComponentEditorButton1->SetCaption("Set All To 0");
    iComponentEditorButton1->SetBounds(8, 104, 97, 25);
    iComponentEditorButton1->SetTabStop(true);
    // These five boxes share TimeChange, which rebuilds the value from the day count plus the four
    // time boxes.
    for (TiComponentEditorEdit* e :
         {DaysEdit, HoursEdit, MinutesEdit, SecondsEdit, MilliSecondsEdit}) {
        e->OnUpdate = [this](TObject* s) { TimeChange(s); };
    }
    // WeeksChange counts whole weeks plus the time only: with 10.5 shown (1 week, 10 days),
    // setting weeks to 2 gives 14.5.
    WeeksEdit->OnUpdate = [this](TObject* s) { WeeksChange(s); };
    iComponentEditorButton1->OnClick = [this](TObject* s) { iComponentEditorButton1Click(s); };

    // Date/Time: the two boxes come with FormCreate.
    DatePickerLabel = MakeLabel(this, DateTimeTabSheet, "Date", 36, 35);
    DatePickerLabel->SetName("DatePickerLabel");
    TimePickerLabel = MakeLabel(this, DateTimeTabSheet, "Time", 36, 67);
    TimePickerLabel->SetName("TimePickerLabel");
    SetNowButton = new TiComponentEditorButton(this);
    SetNowButton->SetName("SetNowButton");
    SetNowButton->SetParent(DateTimeTabSheet);
    SetNowButton->SetCaption("Now");
    SetNowButton->SetBounds(64, 96, 65, 25);
    SetNowButton->OnClick = [this](TObject* s) { SetNowButtonClick(s); };

    // Price 32nds.
    PriceIntegerEdit = edit(Price32TabSheet, "PriceIntegerEdit", 100, 36);
    Price32ndsEdit = edit(Price32TabSheet, "Price32ndsEdit", 100, 60);
    Price256thsEdit = edit(Price32TabSheet, "Price256thsEdit", 100, 84);
    // 32nds run 0 to 31, and 256ths only 0 to 7, since eight 256ths make one 32nd.
    iUpDown3 = upDown("iUpDown3", PriceIntegerEdit, 10000, 1);
    iUpDown1 = upDown("iUpDown1", Price32ndsEdit, 31, 1);
    iUpDown2 = upDown("iUpDown2", Price256thsEdit, 7, 1);
    LabelLeftOf(this, Price32TabSheet, "Integer", PriceIntegerEdit);
    LabelLeftOf(this, Price32TabSheet, "32nds", Price32ndsEdit);
    LabelLeftOf(this, Price32TabSheet, "256ths", Price256thsEdit);
    for (TiComponentEditorEdit* e : {PriceIntegerEdit, Price32ndsEdit, Price256thsEdit}) {
        e->OnUpdate = [this](TObject* s) { Price32Change(s); };
    }

    ValueEdit = new TiComponentEditorEdit(this);
    ValueEdit->SetName("ValueEdit");
    ValueEdit->SetParent(this);
    ValueEdit->SetText("");
    ValueEdit->SetBounds(4, 176, 253, 21);
    ValueEdit->SetTabStop(true);

    // The Date/Time page is shown first until ShowPage chooses another.
    PageControl->SetActivePage(DateTimeTabSheet);
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TiValueConverterEditForm::FormCreate(TObject*) {
    const auto picker = [this](TiDateTimeEditKind kind, TLabel* label, const char* name) {
        auto* p = new TiDateTimeEdit(this, kind);
        p->SetName(name);
        p->SetParent(DateTimeTabSheet);
        // Each box sits 5 pixels right of its label and 3 pixels above the label's top.
        p->SetBounds(label->Left() + label->Width() + 5, label->Top() - 3, 137, 21);
        p->SetTabStop(true);
        p->OnDateTimeChange = [this](TObject* s) { DateTimePickerChange(s); };
        return p;
    };
    FDatePicker = picker(idtkDate, DatePickerLabel, "FDatePicker");
    FTimePicker = picker(idtkTime, TimePickerLabel, "FTimePicker");
}

void TiValueConverterEditForm::ShowPage(TiValueConverterPageType page) {
    switch (page) {
        case ivcptInterval: PageControl->SetActivePage(IntervalTabSheet); break;
        case ivcptDateTime: PageControl->SetActivePage(DateTimeTabSheet); break;
        case ivcptPrice32nd: PageControl->SetActivePage(Price32TabSheet); break;
    }
}

// The value is whatever the value box reads as a number, not a stored field.
double TiValueConverterEditForm::GetValue() const { return ValueEdit->AsFloat(); }

void TiValueConverterEditForm::SetValue(double value) {
    // Beyond 1e14 days the whole part is no interval or date worth showing: only the fraction.
    const double p = value <= kWholeValueLimit ? value : value - std::trunc(value);
    SetValueText(value);
    // Truncation goes toward zero, so -1.25 gives days -1 and a fraction of -0.25.
    const double days = std::trunc(p);
    if (FDatePicker != nullptr) FDatePicker->SetDateTime(days);
    const std::optional<int> wholeDays = WholePart32(p);
    SetWhole(DaysEdit, wholeDays);
    // Weeks are whole days divided by 7 with integer division: 10 days show as 1 week.
    SetWhole(WeeksEdit, wholeDays ? std::optional<int>(*wholeDays / 7) : std::nullopt);
    // The time of day is the fraction's: a number too large for a day count still has one.
    const bool timed = std::isfinite(p);
    // A NaN or infinite number shows midnight in the time box and leaves the four time boxes
    // blank.
    if (FTimePicker != nullptr) FTimePicker->SetDateTime(timed ? p - days : 0);
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    // DecodeTime splits the day's fraction: 0.75 gives 18:00:00.000.
    if (timed) DecodeTime(p - days, hour, minute, second, millisecond);
    SetWhole(HoursEdit, timed ? std::optional<int>(hour) : std::nullopt);
    SetWhole(MinutesEdit, timed ? std::optional<int>(minute) : std::nullopt);
    SetWhole(SecondsEdit, timed ? std::optional<int>(second) : std::nullopt);
    SetWhole(MilliSecondsEdit, timed ? std::optional<int>(millisecond) : std::nullopt);

    // The price page reads the whole value, not the interval's reduced one.
    const double fraction = value - std::trunc(value);
    SetWhole(PriceIntegerEdit, WholePart32(value));
    SetWhole(Price32ndsEdit, WholePart32(fraction / 0.03125));
    // The 256ths use the 32nds just written to the box: 3.6 gives 3, then 0.6 / (1/32) = 19.2
    // gives 19, then (0.6 - 19/32) / (1/256) = 1.6 gives 1.
    const int n = Price32ndsEdit->AsInteger();
    SetWhole(Price256thsEdit, WholePart32((fraction - n / 32.0) / 0.00390625));
}

void TiValueConverterEditForm::SetValueText(double value) {
    ValueEdit->SetAsString(FullText(value));
}

TDateTime TiValueConverterEditForm::EncodedTime() const {
    return EncodeTime(HoursEdit->AsInteger(), MinutesEdit->AsInteger(), SecondsEdit->AsInteger(),
                      MilliSecondsEdit->AsInteger());
}

void TiValueConverterEditForm::Commit(double value) {
    SetValueText(value);
    // Reading the box back means every page is filled from the number exactly as the box shows it.
    SetValue(ValueEdit->AsFloat());
}

void TiValueConverterEditForm::TimeChange(TObject*) {
    // Days from the day box plus the time of day encoded from the hours, minutes, seconds and
    // milliseconds boxes.
    Commit(DaysEdit->AsInteger() + EncodedTime());
}

void TiValueConverterEditForm::WeeksChange(TObject*) {
    Commit(WeeksEdit->AsInteger() * 7.0 + EncodedTime());
}

void TiValueConverterEditForm::Price32Change(TObject*) {
    // 3 whole units, 19 32nds and 1 256th give 3.59765625; the other pages stay as they were.
    SetValueText(PriceIntegerEdit->AsInteger() + Price32ndsEdit->AsInteger() / 32.0 +
                 Price256thsEdit->AsInteger() / 256.0);
}

void TiValueConverterEditForm::DateTimePickerChange(TObject*) {
    const double time = FTimePicker->DateTime();
    // The date box's whole days plus the time box's fraction: date 45000 with time 0.5 commits
    // 45000.5.
    Commit(std::trunc(FDatePicker->DateTime()) + time - std::trunc(time));
}

// Now gives the current date and time as one day count.
void TiValueConverterEditForm::SetNowButtonClick(TObject*) { Commit(Now()); }

void TiValueConverterEditForm::iComponentEditorButton1Click(TObject*) { Commit(0); }

}  // namespace dsp
