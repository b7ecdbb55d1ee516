#pragma once

// The coins a grant still owes. Its flying coins pay from it as they land and its owner
// pays what is left when it settles, so the grant is paid exactly once whatever else
// changes the balance meanwhile (the first-start coins, a reward, a coin still in the air
// when the screen goes).
class CoinGrant {
  public:
    explicit CoinGrant(int coins) : left_(coins > 0 ? coins : 0) {}

    int left() const { return left_; }
    // One coin of the grant has landed: a coin into the wallet while one is still owed.
    void payOne();
    // Pays everything still owed; coins that land afterwards pay nothing. Returns what it
    // paid.
    int settle();

  private:
    int left_;
};
