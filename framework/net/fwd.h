#pragma once
// Forward declarations of the network folder's widely used types.
namespace Vessa::Networking {

template <class T>
class IFuture;
template <class T>
class Future;
class ISendFuture;
class INetworkInfo;
class NetworkRequest;
class NetworkClient;
class NetworkSender;
template <class T>
class NetworkUpdater;
class NetworkUpdaterFamily;
class PacketFormatter;
struct PackageEventArgs;
struct ChannelPackageEventArgs;

}  // namespace Vessa::Networking
