/*
 * Pays a grant's coins into the wallet, lowering the debt before each credit.
 */
#include "CoinGrant.h"
#include "CoinsHelper.h"

void CoinGrant::payOne() {
    if (left_ <= 0) return;
    --left_;
    CoinsHelper::upCoins(1);
}

int CoinGrant::settle() {
    int owed = left_;
    left_ = 0;
    CoinsHelper::upCoins(owed);
    return owed;
}
