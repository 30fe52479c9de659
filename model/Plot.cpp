#include "model/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "framework/core/Exceptions.h"
#include "model/ResponseTables.h"

namespace dsp {

namespace {

constexpr int PointCount = static_cast<int>(CurvePointCount);

// A sum of phases brought back into -18 to 18 (a whole turn is 36). Slots 0 to 11 can add up
// to twelve half turns, so the folding repeats as often as needed.
double WrapPhase(double s) {
    if (!std::isfinite(s)) return s;
    while (s > 18) s -= 36;
    while (s < -18) s += 36;
    return s;
}

// total[i] += points[i] for every point; the arrays never overlap, so the loop vectorises.
void AddPoints(double* __restrict total, const double* __restrict points) {
    for (std::size_t i = 0; i < CurvePointCount; ++i) total[i] += points[i];
}

// Every section and total of a crossover is drawn at 0 dB with this Q; a flat section sits at
// 1 kHz.
constexpr double kSectionQ = 0.05;
constexpr double kFlatSectionHz = 1000.0;
constexpr int kSectionCount = static_cast<int>(CrossoverSectionCount);

// The section kinds of one filter.
struct SectionKinds {
    std::int32_t first;   // first order, coefficient a
    std::int32_t second;  // second order, coefficient a
    std::int32_t bessel;  // second order, coefficients a and b
};
constexpr SectionKinds kHighPassKinds{fkHighPassProto1, fkHighPassProto2, fkHighPassProto2b};
constexpr SectionKinds kLowPassKinds{fkLowPassProto1, fkLowPassProto2, fkLowPassProto2b};

// One section of a design: its kind (fkFlat for none) and coefficients.
struct Section {
    std::int32_t kind = fkFlat;
    float a = 0;
    float b = 0;
};
using Design = std::array<Section, CrossoverSectionCount>;

// The sections of design row 2 to 20.
Design SectionsOf(int row, const SectionKinds& k) {
    Design d{};
    if (row < FirstBesselRow) {
        const auto& c = ButterworthCoefficients[static_cast<std::size_t>(row)];
        if (c[0] != 0) d[0] = {k.first, 1.0f, 0};
        for (std::size_t i = 1; i < CrossoverSectionCount; ++i) {
            if (c[i] != 0) d[i] = {k.second, c[i], 0};
        }
    } else if (row < FirstLinkwitzRileyRow) {
        const auto& c = BesselCoefficients[static_cast<std::size_t>(row - FirstBesselRow + 1)];
        if (c[0].a != 0) d[0] = {k.first, c[0].a, 0};
        for (std::size_t i = 1; i < CrossoverSectionCount; ++i) {
            if (c[i].a != 0) d[i] = {k.bessel, c[i].a, c[i].b};
        }
    } else {
        // Linkwitz-Riley: Butterworth sections twice over.
        switch (row - FirstLinkwitzRileyRow) {
            case 0: d[0] = d[1] = {k.first, 1.0f, 0}; break;
            case 1: d[0] = d[1] = {k.second, 1.4142f, 0}; break;
            case 2:
                d[0] = d[1] = {k.first, 1.0f, 0};
                d[2] = d[3] = {k.second, 1.0f, 0};
                break;
            default:
                d[0] = d[1] = {k.second, 1.8478f, 0};
                d[2] = d[3] = {k.second, 0.7654f, 0};
                break;
        }
    }
    return d;
}

}  // namespace

struct Plot::OtherModeTotal {
    alignas(64) std::array<double, CurvePointCount> points;
    // A section computed in the other mode, and a crossover filter summed on its own first, so
    // that the sums run as the plot's own would in that mode.
    FilterCurve section;
    alignas(64) std::array<double, CurvePointCount> crossover;
};

Plot::Plot(IResponseView* view) : FView(view), FCurves(CurveSlotCount) {
    for (FilterCurve& curve : FCurves) {
        curve.SetFilter(0.0, 1000.0, 0.4, fkHighShelf);
    }
}

Plot::~Plot() = default;

FilterCurve& Plot::Curve(int n) {
    if (!IsSlot(n)) throw EListError::IndexOutOfBounds(n);
    return FCurves[static_cast<std::size_t>(n)];
}

const FilterCurve& Plot::Curve(int n) const {
    if (!IsSlot(n)) throw EListError::IndexOutOfBounds(n);
    return FCurves[static_cast<std::size_t>(n)];
}

void Plot::SetPhaseMode(std::uint8_t mode) {
    FPhaseMode = mode;
    FOtherModeTotalCurrent = false;
    for (FilterCurve& curve : FCurves) {
        curve.ShowPhase = mode;
    }
}

void Plot::DrawBandMarker(int n, double gainDb, int type) {
    if (!IsSlot(n) || FView == nullptr) return;
    const FilterCurve& curve = Curve(n);
    // The colour table ends with the high-pass handle (slot 10); the low-pass handle and any
    // later slot take that last colour rather than reading past the table.
    const std::size_t colourIndex = std::min(static_cast<std::size_t>(n), BandColours.size() - 1);
    FView->DrawBlock(gainDb, GridPosition(curve.FreqHz), BandColours[colourIndex], n, false, type);
    FView->SetBlockParameter(n, curve.FreqHz, curve.GainDb, curve.Qf, curve.Kind);
}

void Plot::UpdateTotalCurve(int c) {
    FilterCurve& total = Curve(ChannelTotalSlot);
    total.Points.fill(0.0);
    for (int slot = 0; slot < ChannelTotalSlot; ++slot) {
        AddPoints(total.Points.data(), Curve(slot).Points.data());
    }
    if (FPhaseMode != 0) {
        for (double& s : total.Points) {
            s = WrapPhase(s);
        }
    }
    FOtherModeTotalCurrent = false;
    if (FView == nullptr || c < 0 || c >= static_cast<int>(ChannelColours.size())) return;
    FView->FFTDraw(total.Points.data(), PointCount, ChannelTotalSlot,
                   ChannelColours[static_cast<std::size_t>(c)], mpsLine);
}

void Plot::ShowCurve(int n, ViewColour colour) {
    if (!IsSlot(n) || FView == nullptr) return;
    FView->FFTDraw(Curve(n).Points.data(), PointCount, n, colour, mpsLine);
}

void Plot::HideCurve(int n) {
    if (FView == nullptr) return;
    FView->RemovePlot(n);
}

void Plot::DesignCrossover(bool highPass, int slope, double freqHz) {
    FilterCurve& total = Curve(highPass ? HighPassTotalSlot : LowPassTotalSlot);
    const SectionKinds& kinds = highPass ? kHighPassKinds : kLowPassKinds;
    // A slope without a design row (only a damaged image has one) draws as no filter.
    const int row = slope >= 0 && slope < static_cast<int>(SlopeCodeCount)
                        ? SlopeDesignRows[static_cast<std::size_t>(slope)]
                        : 0;
    FCrossovers[highPass ? 0 : 1] = {row, freqHz};
    if (row == 0) {
        total.SetFilter(0.0, freqHz, kSectionQ, fkFlat);
        return;
    }
    if (row == FirstButterworthRow) {
        total.SetSection(0.0, freqHz, kSectionQ, kinds.first, 1.0f, 0.0f);
        return;
    }
    const Design design = SectionsOf(row, kinds);
    const Section* last = nullptr;
    for (int i = 0; i < kSectionCount; ++i) {
        const Section& s = design[static_cast<std::size_t>(i)];
        FilterCurve& section = Curve(FirstSectionSlot + i);
        if (s.kind == fkFlat) {
            section.SetFilter(0.0, kFlatSectionHz, kSectionQ, fkFlat);
        } else {
            section.SetSection(0.0, freqHz, kSectionQ, s.kind, s.a, s.b);
            last = &s;
        }
    }
    total.GainDb = 0.0;
    total.FreqHz = freqHz;
    total.Qf = kSectionQ;
    total.Kind = last->kind;
    total.ProtoA = last->a;
    total.ProtoB = last->b;
    total.Points.fill(0.0);
    for (int i = 0; i < kSectionCount; ++i) {
        AddPoints(total.Points.data(), Curve(FirstSectionSlot + i).Points.data());
    }
}

void Plot::TotalIn(std::uint8_t mode, std::array<double, CurvePointCount>& out) const {
    if ((mode != 0) == (FPhaseMode != 0)) {
        out = Curve(ChannelTotalSlot).Points;
        return;
    }
    if (FOtherModeTotal == nullptr) FOtherModeTotal = std::make_unique<OtherModeTotal>();
    OtherModeTotal& other = *FOtherModeTotal;
    if (!FOtherModeTotalCurrent) {
        FilterCurve& section = other.section;
        section.ShowPhase = mode;
        other.points.fill(0.0);
        for (int slot = 0; slot < ChannelTotalSlot; ++slot) {
            const bool highPass = slot == HighPassTotalSlot;
            const bool crossover = highPass || slot == LowPassTotalSlot;
            const CrossoverDesign& design = FCrossovers[highPass ? 0 : 1];
            if (crossover && design.row > FirstButterworthRow) {
                other.crossover.fill(0.0);
                for (const Section& s :
                     SectionsOf(design.row, highPass ? kHighPassKinds : kLowPassKinds)) {
                    if (s.kind == fkFlat) continue;
                    section.SetSection(0.0, design.freqHz, kSectionQ, s.kind, s.a, s.b);
                    AddPoints(other.crossover.data(), section.Points.data());
                }
                AddPoints(other.points.data(), other.crossover.data());
                continue;
            }
            const FilterCurve& c = Curve(slot);
            section.SetSection(c.GainDb, c.FreqHz, c.Qf, c.Kind, c.ProtoA, c.ProtoB);
            AddPoints(other.points.data(), section.Points.data());
        }
        if (mode != 0) {
            for (double& s : other.points) s = WrapPhase(s);
        }
        FOtherModeTotalCurrent = true;
    }
    out = other.points;
}

void Plot::ShowSelectedBand(int kind, int n, double gainDb, double q, bool on) {
    if (FView == nullptr) return;
    if (!on) {
        FView->SetCurveDisplay(false);
        return;
    }
    if (n < 0) n = 0;
    if (!IsSlot(n)) return;
    const FilterCurve& curve = Curve(n);
    FView->DrawParam(kind, gainDb, GridPosition(curve.FreqHz), static_cast<float>(curve.FreqHz), q,
                     SelectedBandColour);
    FView->DrawCurveFill(kind, curve.Points.data(), PointCount);
    FView->SetCurveDisplay(true);
}

}  // namespace dsp
