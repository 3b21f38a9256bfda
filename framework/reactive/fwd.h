/*
 * Lets a header name these types in pointers, references and signatures without including their
 * definitions. Code that creates one or calls its members still needs the defining header.
 */
#pragma once
// Forward declarations of the reactive folder's widely used types.
namespace Vessa::Rez {

class RezPath;
struct PathItem;
class RezTree;
class RezNode;
class RezNodeListenerSet;
class RezNodeListener;
class ActionArguments;
template <class... Ts>
class ActionArgument;
template <class... Ts>
class RezAction;
template <class T>
class RezProperty;
template <class T>
class RezPropertyCached;
template <class T>
class IRezListener;
class IRezHandle;
template <class T>
class RezValue;
template <class... Ts>
class RezEventHandle;
class RezMapper;
class RezMapperObject;
template <class T>
class RezMediator;

}  // namespace Vessa::Rez
