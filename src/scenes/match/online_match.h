#pragma once

namespace sb {

// The match table under the rules of an online room, with the computer opponent and the result panel.
void BuildOnlineMatch();

}  // namespace sb
