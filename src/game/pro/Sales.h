#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "pro/ObserverList.h"

namespace tovinka {

namespace scenes {
class IFSalesPerDayChangedCallback;
}

// The farm's sales figures: what the field's sheep sell for, the mean workshop rate, the money earned
// per game day now, before the last change of the workshop count and at its highest. Every
// recomputation tells the observers.
class Sales {
public:
    static constexpr double SHEEP_CYCLE_PER_DAY = 5;

    // Each built workshop doubles what the farm sells.
    static double factoryMultiplier(uint32_t factoryCount) { return std::pow(2.0, factoryCount); }

    // What the day's sales are made of at one moment.
    struct Inputs {
        double totalSheepSales = 0;
        size_t sheepCount = 0;
        double factoryRateSum = 0;
        uint32_t factoryCountBefore = 0;
        uint32_t factoryCount = 0;
        double decorationBonus = 0;
    };

    double salesPerDay() const { return salesPerDay_; }
    double beforeSalesPerDay() const { return beforeSalesPerDay_; }
    double peakSalesPerDay() const { return peakSalesPerDay_; }
    double totalSheepSales() const { return totalSheepSales_; }
    double avgSheepSales() const { return avgSheepSales_; }
    double avgFactoryRate() const { return avgFactoryRate_; }

    // Recomputes every figure from the inputs, raises the peak when it is passed, tells the observers
    // and returns the day's sales.
    double update(const Inputs& inputs);
    // Clears every figure, the peak included (the reset of a new game).
    void reset();

    // Hold a figure until the next recomputation (for tests and tools that stage a farm's earnings).
    void setSalesPerDay(double sales) { salesPerDay_ = sales; }
    void setPeakSalesPerDay(double peak) { peakSalesPerDay_ = peak; }
    void setTotalSheepSales(double sales) { totalSheepSales_ = sales; }

    void addObserver(scenes::IFSalesPerDayChangedCallback* observer) { observers_.add(observer); }
    void removeObserver(scenes::IFSalesPerDayChangedCallback* observer) { observers_.remove(observer); }

private:
    double salesPerDay_ = 0;
    double beforeSalesPerDay_ = 0;
    double peakSalesPerDay_ = 0;
    double totalSheepSales_ = 0;
    double avgSheepSales_ = 0;
    double avgFactoryRate_ = 0;
    ObserverList<scenes::IFSalesPerDayChangedCallback> observers_;
};

}  // namespace tovinka
