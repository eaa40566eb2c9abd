/*
 * Derives the sales figures from one set of inputs and notifies the observers last, so that a
 * callback reads figures that belong together.
 */
#include "pro/Sales.h"

#include "scenes/IFSalesPerDayChangedCallback.h"

namespace tovinka {

double Sales::update(const Inputs& inputs) {
    totalSheepSales_ = inputs.totalSheepSales;
    avgSheepSales_ = inputs.sheepCount > 0 ? totalSheepSales_ / static_cast<double>(inputs.sheepCount) : 0;
    // Without workshops the rate is 1, which keeps the product below from becoming zero.
    avgFactoryRate_ = inputs.factoryCount > 0 ? inputs.factoryRateSum / inputs.factoryCount : 1;
    const double base = totalSheepSales_ * avgFactoryRate_ * SHEEP_CYCLE_PER_DAY * inputs.decorationBonus;
    salesPerDay_ = base * factoryMultiplier(inputs.factoryCount);
    // Only the workshop count differs: with a base of 100, going from 2 to 3 gives 400 before and
    // 800 now.
    beforeSalesPerDay_ = base * factoryMultiplier(inputs.factoryCountBefore);
    if (salesPerDay_ > peakSalesPerDay_) peakSalesPerDay_ = salesPerDay_;
    observers_.notify(true, [](scenes::IFSalesPerDayChangedCallback* o) { o->salesPerDayChangedCallback(); });
    return salesPerDay_;
}

void Sales::reset() {
    salesPerDay_ = 0;
    beforeSalesPerDay_ = 0;
    peakSalesPerDay_ = 0;
    totalSheepSales_ = 0;
    avgSheepSales_ = 0;
    avgFactoryRate_ = 0;
}

}  // namespace tovinka
