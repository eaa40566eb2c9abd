#pragma once

namespace tovinka {

namespace system {
class IFAdConditions;
}

// The moments of play after which an interstitial may follow.
enum class AdMoment { Captured, Mixed, Fevered, GotAchievement };

// What the ads and the review request remember: whether the first interstitial has been shown, the
// moments since the last one, and whether the player has been asked for a review.
class AdState {
    friend class ProSavedKeys;

public:
    bool isFinishedFirstTimeInterstitial() const { return firstTimeInterstitial_; }
    void setFinishedFirstTimeInterstitial(bool finished) { firstTimeInterstitial_ = finished; }

    void record(AdMoment moment) { flag(moment) = true; }
    void set(AdMoment moment, bool happened) { flag(moment) = happened; }
    bool has(AdMoment moment) const { return const_cast<AdState&>(*this).flag(moment); }
    bool hasAny() const { return captured_ || mixed_ || fevered_ || gotAchievement_; }
    void clearMoments() { captured_ = mixed_ = fevered_ = gotAchievement_ = false; }

    // Right after an interstitial (once the first has been shown) another is held back; without an ad
    // facade none was shown.
    bool isGuardInterstitialNow(const system::IFAdConditions* ads) const;
    // An interstitial was shown: the first-time flag is set and the facade's conditions start anew.
    void updateInterstitialCondition(system::IFAdConditions* ads);

    bool isFinishedReview() const { return review_; }
    void setFinishedReview(bool finished) { review_ = finished; }

private:
    bool& flag(AdMoment moment) {
        switch (moment) {
            case AdMoment::Captured:
                return captured_;
            case AdMoment::Mixed:
                return mixed_;
            case AdMoment::Fevered:
                return fevered_;
            case AdMoment::GotAchievement:
                break;
        }
        return gotAchievement_;
    }

    bool firstTimeInterstitial_ = false;
    bool captured_ = false;
    bool mixed_ = false;
    bool fevered_ = false;
    bool gotAchievement_ = false;
    bool review_ = false;
};

}  // namespace tovinka
