with speed
