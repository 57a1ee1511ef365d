#pragma once

// The notifications of the black market's exchanges and auctions.
namespace note {

/// An exchange was made ("ebe"); its payload is the reply, with what it gave.
inline constexpr char kBlackMarketExchangeBack[] = "blackMarketExchangeBack";
/// What an exchange gave flies off its window.
inline constexpr char kUiComposeSuccess[] = "uiComposeSuccess";
/// A bid was taken ("ea").
inline constexpr char kBlackMarketAuctionBack[] = "blackMarketAuctionBack";
/// A page of an auction's history came ("egauhl").
inline constexpr char kGetBlackMarketAuctionHistoryList[] = "getBlackMarketAuctionHistoryList";
/// An auction ended ("pas", with its result); posted without one when a result's window closes.
inline constexpr char kAuctionSuccess[] = "auctionSuccess";

}  // namespace note
